import { describe, expect, it } from 'vitest';
import { AllSelection, NodeSelection } from '@tiptap/pm/state';
import { mountForTest, t } from '../testing/mountForTest';
import { select } from '../testing/describeDoc';
import type { FoliraEditor } from '../setup';
import { KEEP_SPACES_CLASS, SELECTION_BLOCK_CLASS } from './keepSpaces';

/** Each top-level block's text, after "+" when its text keeps its spaces and "|" when it holds the selection. */
const shown = (editor: FoliraEditor) =>
  [...editor.raw.view.dom.children].map((block) => {
    const kept = block.classList.contains(KEEP_SPACES_CLASS) ? '+' : '';
    const selected = block.classList.contains(SELECTION_BLOCK_CLASS) ? '|' : '';
    return `${kept}${selected}${block.textContent}`;
  });

const far = t.p(t.text('far'));

describe('keeping spaces', () => {
  it.each<[string, ReturnType<typeof t.doc>, boolean]>([
    ['single spaces between words', t.p(t.text('one two three')), false],
    ['two spaces in a row', t.p(t.text('one  two')), true],
    ['two spaces across a mark boundary', t.p(t.text('one '), t.text(' two', 'bold')), true],
    ['a space at the start', t.p(t.text(' one')), true],
    ['a space at the end', t.p(t.text('one ')), true],
    ['a tab', t.p(t.text('one\ttwo')), true],
    ['a line feed in the text', t.p(t.text('one\ntwo')), true],
    ['a space before a line break', t.p(t.text('one '), { type: 'hardBreak' }, t.text('two')), true],
    ['a space after a line break', t.p(t.text('one'), { type: 'hardBreak' }, t.text(' two')), true],
    ['a line break between words', t.p(t.text('one'), { type: 'hardBreak' }, t.text('two')), false],
    ['spaces on both sides of a picture', t.p(t.text('one '), t.img(), t.text(' two')), false],
    ['a space before a closing picture', t.p(t.text('one '), t.img()), false],
    ['a no-break space at the end', t.p(t.text('one\u00A0')), false],
    ['an empty paragraph', t.p(), false],
    ['a heading with two spaces', t.h(2, 'Title  here'), true],
  ])('%s: kept %s', (_name, block, kept) => {
    const editor = mountForTest({ initialContent: t.doc(far, block) });
    select(editor, 1);
    expect(shown(editor)[1].startsWith('+')).toBe(kept);
  });

  it('leaves code blocks to their own rule', () => {
    const editor = mountForTest({ initialContent: t.doc(far, { type: 'codeBlock', content: [t.text(' a  b')] }) });
    select(editor, 7);
    expect(shown(editor)).toEqual(['far', ' a  b']);
  });

  it('marks the blocks holding the selection, and only those', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('a  b')), far, t.p(t.text('near'))) });
    select(editor, 1);
    expect(shown(editor)).toEqual(['+|a  b', 'far', 'near']);
    select(editor, 14);
    expect(shown(editor)).toEqual(['+a  b', 'far', '|near']);
    select(editor, 8, 14);
    expect(shown(editor)).toEqual(['+a  b', '|far', '|near']);
  });

  it('follows edits: the class comes with a second space and goes with it, in any block', () => {
    const editor = mountForTest({ initialContent: t.doc(far, t.p(t.text('one two'))) });
    select(editor, 1);
    const view = editor.raw.view;
    view.dispatch(view.state.tr.insertText(' ', 10));
    expect(shown(editor)).toEqual(['|far', '+one  two']);
    view.dispatch(view.state.tr.delete(10, 11));
    expect(shown(editor)).toEqual(['|far', 'one two']);
    select(editor, 12);
    view.dispatch(view.state.tr.insertText(' ', 13));
    expect(shown(editor)).toEqual(['far', '+|one two ']);
  });

  it('keeps the drawn block while typing in it, and marks the pieces of a split and a join by their text', () => {
    const editor = mountForTest({ initialContent: t.doc(far, t.p(t.text('one  two'))) });
    select(editor, 8);
    const view = editor.raw.view;
    const block = view.dom.children[1];
    view.dispatch(view.state.tr.insertText('x'));
    expect(view.dom.children[1]).toBe(block);
    expect(shown(editor)).toEqual(['far', '+|onxe  two']);
    view.dispatch(view.state.tr.split(11));
    expect(shown(editor)).toEqual(['far', '+|onxe ', '+ two']);
    view.dispatch(view.state.tr.join(12));
    expect(shown(editor)).toEqual(['far', '+|onxe  two']);
  });

  it('marks the block around a selected picture', () => {
    const editor = mountForTest({ initialContent: t.doc(far, t.p(t.text('a'), t.img())) });
    const view = editor.raw.view;
    view.dispatch(view.state.tr.setSelection(NodeSelection.create(view.state.doc, 7)));
    expect(shown(editor)).toEqual(['far', '|a']);
  });

  it('marks the block that typing would go into when everything is selected', () => {
    const editor = mountForTest({ initialContent: t.doc(far, t.p(t.text('last'))) });
    const view = editor.raw.view;
    view.dispatch(view.state.tr.setSelection(new AllSelection(view.state.doc)));
    expect(shown(editor)).toEqual(['|far', '|last']);
  });

  it('marks a loaded document afresh', () => {
    const editor = mountForTest();
    editor.setContentAtomic(t.doc(t.p(t.text('a  b')), far, t.p(t.text('c d '))));
    expect(shown(editor)).toEqual(['+|a  b', 'far', '+c d ']);
  });
});
