import { describe, expect, it } from 'vitest';
import { mountForTest, t } from '../testing/mountForTest';

describe('holdEdits', () => {
  it('keeps the document as it is while held: no input, no command, and the view not editable', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('outgoing'))) });
    const before = editor.getJSON();
    const release = editor.holdEdits();
    expect(editor.raw.view.dom.getAttribute('contenteditable')).toBe('false');
    editor.raw.view.dispatch(editor.raw.state.tr.insertText('typed '));
    editor.toggleBold();
    editor.insertTable(2, 2);
    expect(editor.getJSON()).toEqual(before);
    release();
    expect(editor.raw.view.dom.getAttribute('contenteditable')).toBe('true');
    editor.raw.view.dispatch(editor.raw.state.tr.insertText('typed '));
    expect(editor.getText()).toBe('typed outgoing');
  });

  it('lets the document be replaced whole, by a load or by New, and holds the new one alike', () => {
    const editor = mountForTest();
    const release = editor.holdEdits();
    editor.setContentAtomic(t.doc(t.p(t.text('opened'))));
    expect(editor.getText()).toBe('opened');
    editor.raw.view.dispatch(editor.raw.state.tr.insertText('x'));
    expect(editor.getText()).toBe('opened');
    editor.setContent(t.doc(t.p()));
    expect(editor.getText()).toBe('');
    release();
  });

  it('takes input again only when the last of overlapping holds ends', () => {
    const editor = mountForTest();
    const first = editor.holdEdits();
    const second = editor.holdEdits();
    first();
    first();
    expect(editor.raw.view.editable).toBe(false);
    second();
    expect(editor.raw.view.editable).toBe(true);
  });

  it('gives the keyboard back to the editor that had it, unless something else took it meanwhile', () => {
    const editor = mountForTest();
    const field = document.body.appendChild(document.createElement('input'));
    for (const [takenMeanwhile, focusedAfter] of [
      [false, editor.raw.view.dom],
      [true, field],
    ] as const) {
      editor.raw.view.focus();
      const release = editor.holdEdits();
      (document.activeElement as HTMLElement | null)?.blur();
      if (takenMeanwhile) field.focus();
      release();
      expect(document.activeElement).toBe(focusedAfter);
    }
  });
});
