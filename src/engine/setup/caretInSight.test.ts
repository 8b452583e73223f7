import { afterEach, describe, expect, it, vi } from 'vitest';
import { mountForTest, t } from '../testing/mountForTest';

const rect = (top: number, height: number, left = 100, width = 2) =>
  ({ top, bottom: top + height, left, right: left + width, height, width, x: left, y: top, toJSON: () => ({}) }) as DOMRect;

afterEach(() => vi.restoreAllMocks());

describe('scrolling the caret into sight after an edit', () => {
  it.each([
    ['inside the scrolled area', rect(300, 18), true],
    ['under its bottom edge', rect(595, 18), false],
    ['above its top edge', rect(-40, 18), false],
    ['without a box of its own', rect(0, 0), false],
  ])('is left to the view unless the caret stands well inside: %s', (_where, caret, handled) => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('Hello'))) });
    const { view } = editor.raw;
    vi.spyOn(view.dom.parentElement!, 'getBoundingClientRect').mockReturnValue(rect(0, 600, 0, 800));
    vi.spyOn(Range.prototype, 'getBoundingClientRect').mockReturnValue(caret);
    editor.raw.commands.focus('end');
    document.getSelection()!.collapse(view.dom.querySelector('p')!.firstChild, 5);
    expect(view.someProp('handleScrollToSelection', (f) => f(view)) ?? false).toBe(handled);
  });

  it('is left to the view for a selected range', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('Hello'))) });
    const { view } = editor.raw;
    vi.spyOn(Range.prototype, 'getBoundingClientRect').mockReturnValue(rect(300, 18));
    editor.raw.chain().focus().setTextSelection({ from: 1, to: 3 }).run();
    expect(view.someProp('handleScrollToSelection', (f) => f(view)) ?? false).toBe(false);
  });
});
