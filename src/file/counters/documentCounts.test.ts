import { describe, expect, test } from 'vitest';
import { countChars, countWords, type DocNode } from '../conversions';
import { mountRealEditor } from '../testing/mount-editor';
import { richDocument } from '../testing/rich-document';
import { br, cell, code, doc, h, hr, htmlBlock, htmlInline, image, li, p, pageBreak, quote, row, t, table, th, ul } from '../testing/tree-builders';
import { countDocument } from './documentCounts';

const PIXEL = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';

function fullTextCounts(editor: ReturnType<typeof mountRealEditor>) {
  const text = editor.getText();
  return { words: countWords(text), chars: countChars(text) };
}

describe('countDocument gives exactly the counts of the plain text', () => {
  test.each<[string, DocNode]>([
    ['the empty document', doc()],
    ['words split over differently marked runs', doc(p(t('imp'), t('ortant', 'bold'), t(' word\u00A0two')))],
    ['a hard break between words', doc(p('one', br, 'two'))],
    ['an image between letters', doc(p('ab', image(PIXEL), 'cd'))],
    ['blocks nested in lists, quotes and tables', doc(h(1, 'Title here'), ul(li(p('x y'), p('z'))), quote(p('quoted')), table(row(th(p('a b')), cell(p('c')))))],
    ['rules, page breaks, code and white space only', doc(p('  \u3000 '), hr, pageBreak, code('let x = 1;'), p('\uFEFFbom\u2028line'))],
    ['an image straight in the document', doc(image(PIXEL), p('after'))],
    ['text straight in the document', { type: 'doc', content: [p('ab'), t('cd'), p('ef')] }],
    ['HTML source as a block, inline, in a list and in a cell', doc(htmlBlock('<div align="center">\n</div>'), p('a', htmlInline('<!-- note -->'), 'b'), ul(li(htmlBlock('<br>'))), table(row(cell(p(htmlInline('<i>'))))))],
    ['inline HTML source straight in the document', { type: 'doc', content: [p('ab'), htmlInline('<b>'), p('ef')] }],
    ['the rich sample', richDocument()],
  ])('%s', (_, tree) => {
    const editor = mountRealEditor();
    editor.setContentAtomic(tree);
    expect(countDocument(editor)).toEqual(fullTextCounts(editor));
  });
});

test('counts stay exact through typing, splitting, joining and undo', () => {
  const editor = mountRealEditor();
  editor.setContentAtomic(doc(p('alpha beta'), p('gamma'), ul(li(p('delta')))));
  const view = editor.raw.view;
  const steps: Array<() => void> = [
    () => view.dispatch(view.state.tr.insertText('x', 3)),
    () => view.dispatch(view.state.tr.insertText(' ', 4)),
    () => view.dispatch(view.state.tr.split(6)),
    () => view.dispatch(view.state.tr.delete(5, 8)),
    () => view.dispatch(view.state.tr.insertText('\u00A0more words', view.state.doc.content.size - 3)),
    () => editor.undo(),
    () => editor.undo(),
    () => editor.redo(),
  ];
  for (const step of steps) {
    step();
    expect(countDocument(editor)).toEqual(fullTextCounts(editor));
  }
});

test('HTML source counts as the text the page shows', () => {
  const editor = mountRealEditor();
  editor.setContentAtomic(doc(htmlBlock('<div align="center">'), p('a', htmlInline('<!-- note -->'), 'b')));
  expect(editor.getText()).toBe('<div align="center">\n\na<!-- note -->b');
  expect(countDocument(editor)).toEqual({ words: 5, chars: 32 });
});
