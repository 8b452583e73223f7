import { act } from 'react';
import { beforeEach, describe, expect, it } from 'vitest';
import { click, render, testContainer, useTestRoot } from '../../testing/reactTestRoot';
import { createAppRegistry } from '../../commands/app';
import { TOOLBAR_FONTS } from '../../commands/app/fontChoices';
import type { ToolbarCommands } from '../../commands/app/useApplicationCommands';
import { FormatToolbar } from './FormatToolbar';
import { TOOLBAR_GROUPS } from './toolbarLayout';

useTestRoot();

const runs: [string, unknown][] = [];
const commands: ToolbarCommands = {
  run: (id, arg) => void runs.push([id, arg]),
  shortcut: (id) => ({ 'edit.undo': 'Ctrl+Z', 'format.bold': 'Ctrl+B', 'format.align.left': 'Ctrl+L' })[id] ?? '',
  fonts: TOOLBAR_FONTS,
};

const buttons = () => [...testContainer().querySelectorAll<HTMLButtonElement>('.format-toolbar__btn')];
const lists = () => [...testContainer().querySelectorAll<HTMLSelectElement>('.format-toolbar__select')];

/** A user choosing an entry: the press on the list, then the change. */
function choose(list: HTMLSelectElement, value: string) {
  act(() => void list.dispatchEvent(new MouseEvent('mousedown', { bubbles: true })));
  act(() => {
    list.value = value;
    list.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

describe('FormatToolbar', () => {
  beforeEach(() => {
    runs.length = 0;
    render(<FormatToolbar commands={commands} />);
  });

  it('draws seven groups with tooltips derived from the bindings', () => {
    expect(testContainer().querySelectorAll('.format-toolbar__group')).toHaveLength(7);
    expect(buttons().map((b) => b.title).slice(0, 3)).toEqual(['Undo (Ctrl+Z)', 'Redo', 'Bold (Ctrl+B)']);
    expect(buttons().find((b) => b.getAttribute('aria-label') === 'Align left')!.title).toBe('Align left (Ctrl+L)');
    expect(buttons().at(-1)!.className).toBe('format-toolbar__btn format-toolbar__btn--wide');
  });

  it('runs a button command', () => {
    click(buttons().find((b) => b.getAttribute('aria-label') === 'Insert table')!);
    expect(runs).toEqual([['insert.table', undefined]]);
  });

  it('starts at System UI and 14 and applies a choice even when the list already shows it', () => {
    const [font, size] = lists();
    expect([font.value, size.value]).toEqual(['system-ui', '14']);
    choose(size, '24');
    choose(size, '24');
    choose(font, 'system-ui');
    expect(runs).toEqual([
      ['format.fontSize', 24],
      ['format.fontSize', 24],
      ['format.font', 'system-ui'],
    ]);
    act(() => void size.dispatchEvent(new MouseEvent('mousedown', { bubbles: true })));
    act(() => void size.dispatchEvent(new FocusEvent('focusout', { bubbles: true })));
    expect(size.value).toBe('24');
  });

  it('names only registered commands', () => {
    const registry = createAppRegistry();
    const ids = TOOLBAR_GROUPS.flatMap((group) => ('buttons' in group ? group.buttons.map((b) => b.command) : []));
    expect(ids.filter((id) => !registry.has(id))).toEqual([]);
    expect(ids).toHaveLength(18);
  });
});
