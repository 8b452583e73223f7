import { act } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { click, press, render, testContainer, useTestRoot } from '../../testing/reactTestRoot';
import type { FoliraEditor } from '../../engine';
import { ImageContextMenu, type ImageContextMenuProps } from './ImageContextMenu';
import type { ImageMenuEntry } from './imageMenuEntries';

useTestRoot();

const editor = {} as FoliraEditor;

function show(props: Partial<ImageContextMenuProps> = {}) {
  const run = vi.fn<ImageContextMenuProps['run']>();
  const onClose = vi.fn();
  render(<ImageContextMenu editor={editor} x={10} y={20} run={run} onClose={onClose} {...props} />);
  return { run: (props.run as typeof run) ?? run, onClose: props.onClose ?? onClose };
}

const menu = () => testContainer().querySelector<HTMLElement>('.img-ctx');
const byText = (selector: string, text: string) =>
  [...testContainer().querySelectorAll(selector)].find((element) => element.firstChild?.textContent === text)!;
const commandOf = (run: ReturnType<typeof vi.fn>) => (run.mock.calls[0][0] as ImageMenuEntry);

describe('ImageContextMenu', () => {
  it('shows the title, the five groups with their items and the seven actions in order', () => {
    show();
    const groups = [...menu()!.querySelectorAll('.img-ctx__group')].map((group) => [
      group.getAttribute('data-label'),
      [...group.querySelectorAll('.img-ctx__sub')].map((item) => item.textContent),
    ]);
    expect(menu()!.querySelector('.img-ctx__title')!.textContent).toBe('Image');
    expect(groups).toEqual([
      ['Wrap Text', ['Inline', 'Block (Top & Bottom)', 'Float Left', 'Float Right', 'Tight (auto-side)']],
      ['Size', ['Small (200 px)', 'Medium (400 px)', 'Large (640 px)', 'Full Width', 'Original Size']],
      ['Rotate', ['0\u00b0', '90\u00b0', '180\u00b0', '270\u00b0', 'Flip Horizontal', 'Flip Vertical']],
      ['Border', ['None', 'Thin (1 px)', 'Medium (3 px)', 'Thick (6 px)']],
      ['Shadow', ['Off', 'Soft', 'Strong']],
    ]);
    const rest = [...menu()!.children].slice(6).map((child) => (child.classList.contains('img-ctx__sep') ? '—' : child.textContent));
    expect(rest).toEqual(['—', 'Replace Image\u2026', 'Edit Alt Text\u2026', 'Reset Image Format', '—', 'Copy Image', 'Save Image As\u2026', 'Duplicate', 'Delete']);
    expect(menu()!.style.left).toBe('10px');
    expect(menu()!.style.top).toBe('20px');
  });

  it('shows nothing without an editor', () => {
    show({ editor: null });
    expect(menu()).toBeNull();
  });

  it('runs a flyout item and closes', async () => {
    const { run, onClose } = show();
    await act(async () => click(byText('.img-ctx__sub', 'Float Right')));
    expect(commandOf(run)).toMatchObject({ command: 'image.wrap', arg: 'right' });
    expect(run.mock.calls[0][1]).toBe(editor);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('applies the first item of a group from its own line', async () => {
    const { run } = show();
    await act(async () => click(byText('.img-ctx__item', 'Size')));
    expect(commandOf(run)).toMatchObject({ command: 'image.size', arg: { width: 200, height: null } });
  });

  it('stays open while an action waits, and closes when it ends, failed or not', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let finish!: () => void;
    const run = vi.fn(() => new Promise<void>((_, reject) => (finish = () => reject(new Error('cancelled')))));
    const { onClose } = show({ run });
    click(byText('.img-ctx__item', 'Save Image As\u2026'));
    expect(onClose).not.toHaveBeenCalled();
    await act(async () => finish());
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('closes on Escape and on a mouse-down outside, but not on one inside', () => {
    const { onClose } = show();
    act(() => void menu()!.querySelector('.img-ctx__sub')!.dispatchEvent(new MouseEvent('mousedown', { bubbles: true })));
    act(() => void menu()!.dispatchEvent(new MouseEvent('mousedown', { bubbles: true })));
    expect(onClose).not.toHaveBeenCalled();
    act(() => void document.body.dispatchEvent(new MouseEvent('mousedown', { bubbles: true })));
    press(document.body, 'Escape');
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it('opens its flyouts to the left near the right edge', () => {
    show({ x: window.innerWidth - 100 });
    expect(menu()!.style.left).toBe(`${window.innerWidth - 340}px`);
    expect(menu()!.querySelectorAll('.img-ctx__flyout--flip-left')).toHaveLength(5);
  });
});
