import { describe, expect, it } from 'vitest';
import { NodeSelection } from '@tiptap/pm/state';
import { mountForTest, t } from '../testing/mountForTest';
import { select } from '../testing/describeDoc';
import type { FoliraEditor } from '../setup';
import { KEEP_SPACES_CLASS } from './keepSpaces';

/** Each block's text with its kept spaces in brackets, or the whole text after "*" when the block keeps all. */
const shown = (editor: FoliraEditor) =>
  [...editor.raw.view.dom.children].map((block) => {
    if (block.classList.contains(KEEP_SPACES_CLASS)) return `*${block.textContent}`;
    const copy = block.cloneNode(true) as Element;
    copy.querySelectorAll(`.${KEEP_SPACES_CLASS}`).forEach((run) => run.replaceWith(`[${run.textContent}]`));
    return copy.textContent;
  });

const far = t.p(t.text('far'));

describe('keeping spaces', () => {
  it.each<[string, ReturnType<typeof t.doc>, string]>([
    ['single spaces between words', t.p(t.text('one two three')), 'one two three'],
    ['two spaces in a row', t.p(t.text('one  two   three')), 'one[  ]two[   ]three'],
    ['two spaces across a mark boundary', t.p(t.text('one '), t.text(' two', 'bold')), 'one[ ][ ]two'],
    ['a space at either end', t.p(t.text(' one ')), '[ ]one[ ]'],
    ['a tab and a line feed', t.p(t.text('one\ttwo\nthree')), 'one[\t]two[\n]three'],
    ['a space on either side of a line break', t.p(t.text('one '), { type: 'hardBreak' }, t.text(' two')), 'one[ ][ ]two'],
    ['a line break between words', t.p(t.text('one'), { type: 'hardBreak' }, t.text('two')), 'onetwo'],
    ['spaces on both sides of a picture', t.p(t.text('one '), t.img(), t.text(' two')), 'one  two'],
    ['a no-break space at the end', t.p(t.text('one\u00A0')), 'one\u00A0'],
    ['a heading', t.h(2, 'Title  here'), 'Title[  ]here'],
    ['a code block, which keeps its spaces by itself', { type: 'codeBlock', content: [t.text(' a  b')] }, ' a  b'],
  ])('%s', (_name, block, expected) => {
    const editor = mountForTest({ initialContent: t.doc(far, block) });
    select(editor, 1);
    expect(shown(editor)).toEqual(['*far', expected]);
  });

  it('keeps every space of the blocks holding the selection, and only theirs', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('a  b')), far, t.p(t.text('near'))) });
    select(editor, 1);
    expect(shown(editor)).toEqual(['*a  b', 'far', 'near']);
    select(editor, 14);
    expect(shown(editor)).toEqual(['a[  ]b', 'far', '*near']);
    select(editor, 8, 14);
    expect(shown(editor)).toEqual(['a[  ]b', '*far', '*near']);
  });

  it('follows edits in blocks away from the selection', () => {
    const editor = mountForTest({ initialContent: t.doc(far, t.p(t.text('one two'))) });
    select(editor, 1);
    const view = editor.raw.view;
    view.dispatch(view.state.tr.insertText(' ', 10));
    expect(shown(editor)).toEqual(['*far', 'one[  ]two']);
    view.dispatch(view.state.tr.insertText(' ', 14));
    expect(shown(editor)).toEqual(['*far', 'one[  ]two[ ]']);
    view.dispatch(view.state.tr.delete(10, 11));
    expect(shown(editor)).toEqual(['*far', 'one two[ ]']);
  });

  it('marks the pieces of a split block and a joined one by their own text', () => {
    const editor = mountForTest({ initialContent: t.doc(far, t.p(t.text('one  two'))) });
    select(editor, 1);
    const view = editor.raw.view;
    view.dispatch(view.state.tr.split(10));
    expect(shown(editor)).toEqual(['*far', 'one[ ]', '[ ]two']);
    view.dispatch(view.state.tr.join(11));
    expect(shown(editor)).toEqual(['*far', 'one[  ]two']);
  });

  it('keeps the spaces of the block around a selected picture', () => {
    const editor = mountForTest({ initialContent: t.doc(far, t.p(t.text('a  '), t.img())) });
    const view = editor.raw.view;
    view.dispatch(view.state.tr.setSelection(NodeSelection.create(view.state.doc, 9)));
    expect(shown(editor)).toEqual(['far', '*a  ']);
  });

  it('marks a loaded document afresh', () => {
    const editor = mountForTest();
    editor.setContentAtomic(t.doc(t.p(t.text('a  b')), far, t.p(t.text('c d '))));
    expect(shown(editor)).toEqual(['*a  b', 'far', 'c d[ ]']);
  });
});
