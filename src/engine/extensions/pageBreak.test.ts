import { describe, expect, it } from 'vitest';
import { AllSelection, NodeSelection } from '@tiptap/pm/state';
import { mountForTest, t } from '../testing/mountForTest';
import { describeDoc, select } from '../testing/describeDoc';

const pressModEnter = (dom: HTMLElement) =>
  dom.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', ctrlKey: true, bubbles: true, cancelable: true }));

describe('setPageBreak', () => {
  it.each<[string, ReturnType<typeof t.doc>, number, string[]]>([
    ['in the middle of a paragraph', t.doc(t.p(t.text('abcdef'))), 4, ['p:abc', 'pageBreak', 'p:|', 'p:def']],
    ['at the end of a paragraph', t.doc(t.p(t.text('abc'))), 4, ['p:abc', 'pageBreak', 'p:|', 'p:']],
    ['at the start of a paragraph', t.doc(t.p(t.text('abc'))), 1, ['p:', 'pageBreak', 'p:|', 'p:abc']],
    ['inside a heading', t.doc(t.h(2, 'Title')), 3, ['h2:Ti', 'pageBreak', 'p:|', 'h2:tle']],
    ['inside a code block', t.doc({ type: 'codeBlock', content: [t.text('ab')] }), 2, ['codeBlock:a', 'pageBreak', 'p:|', 'codeBlock:b']],
  ])('%s', (_name, content, at, expected) => {
    const editor = mountForTest({ initialContent: content });
    select(editor, at);
    editor.raw.commands.setPageBreak();
    expect(describeDoc(editor)).toEqual(expected);
  });

  it('gives the new paragraph default attributes and is one undo step', () => {
    const editor = mountForTest({ initialContent: t.doc({ type: 'paragraph', attrs: { textAlign: 'center' }, content: [t.text('abcdef')] }) });
    select(editor, 4);
    editor.setPageBreak();
    expect(editor.getJSON().content!.map((n) => (n.attrs ? n.attrs.textAlign : '-'))).toEqual(['center', '-', null, null]);
    editor.undo();
    expect(describeDoc(editor)).toEqual(['p:abc|def']);
  });

  it('inserts at the very start when everything is selected, deleting nothing', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('one')), t.p(t.text('two'))) });
    editor.raw.view.dispatch(editor.raw.state.tr.setSelection(new AllSelection(editor.raw.state.doc)));
    editor.raw.commands.setPageBreak();
    expect(describeDoc(editor)).toEqual(['pageBreak', 'p:|', 'p:one', 'p:two']);
  });

  it('goes in before a selected horizontal rule, which stays', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('a')), { type: 'horizontalRule' }) });
    editor.raw.view.dispatch(editor.raw.state.tr.setSelection(NodeSelection.create(editor.raw.state.doc, 3)));
    editor.raw.commands.setPageBreak();
    expect(describeDoc(editor)).toEqual(['p:a', 'pageBreak', 'p:|', 'horizontalRule']);
  });

  it('answers true when probed and changes nothing', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('abc'))) });
    const before = editor.getJSON();
    expect(editor.raw.can().setPageBreak()).toBe(true);
    expect(editor.raw.can().chain().setPageBreak().run()).toBe(true);
    expect(editor.getJSON()).toEqual(before);
  });

  it('runs on Ctrl+Enter, also inside a code block, never as a hard break', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('ab')), { type: 'codeBlock', content: [t.text('cd')] }) });
    select(editor, 2);
    pressModEnter(editor.raw.view.dom);
    select(editor, 11);
    pressModEnter(editor.raw.view.dom);
    expect(describeDoc(editor)).toEqual(['p:a', 'pageBreak', 'p:', 'p:b', 'codeBlock:c', 'pageBreak', 'p:|', 'codeBlock:d']);
  });
});

describe('page break HTML', () => {
  it('draws a labelled div', () => {
    const editor = mountForTest({ initialContent: t.doc({ type: 'pageBreak' }, t.p()) });
    expect(editor.getHTML()).toBe(
      '<div data-page-break="true" class="folira-page-break"><span class="folira-page-break__label">Page Break</span></div><p></p>',
    );
  });

  it.each([
    ['<div data-page-break="true"></div>', 'pageBreak'],
    ['<hr data-page-break="">', 'pageBreak'],
    ['<hr>', 'horizontalRule'],
  ])('reads %s as %s', (html, type) => {
    const editor = mountForTest();
    editor.setContentAtomic(`<p>a</p>${html}`);
    expect(editor.getJSON().content![1].type).toBe(type);
  });

  it('pastes a copied page break back as a page break', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('a')), { type: 'pageBreak' }, t.p(t.text('b'))) });
    const html = editor.getHTML();
    editor.setContentAtomic(html);
    expect(editor.getJSON().content!.map((n) => n.type)).toEqual(['paragraph', 'pageBreak', 'paragraph']);
  });
});
