import { describe, expect, it } from 'vitest';
import { mountForTest, t } from '../testing/mountForTest';
import type { FoliraEditor } from '../setup';

/** Types the text a character at a time at the end of the first paragraph, as keystrokes would. */
function typeText(editor: FoliraEditor, text: string): void {
  const { view } = editor.raw;
  for (const character of text) {
    const end = view.state.doc.firstChild!.nodeSize - 1;
    view.dispatch(view.state.tr.insertText(character, end));
  }
}

const linked = (editor: FoliraEditor) => {
  const found: string[] = [];
  editor.raw.state.doc.descendants((node) => {
    const link = node.marks.find((mark) => mark.type.name === 'link');
    if (link) found.push(`${node.text} -> ${link.attrs.href}`);
  });
  return found;
};

describe('typed addresses', () => {
  it.each([
    ['a web address', 'see https://example.test', ' ', ['https://example.test -> https://example.test']],
    ['an address without a scheme', 'go to www.example.com', ' ', ['www.example.com -> http://www.example.com']],
    ['a word', 'plain words', ' ', []],
  ])('become links once their word ends: %s', (_what, typed, end, links) => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('Start '))) });
    typeText(editor, typed);
    expect(linked(editor)).toEqual([]);
    typeText(editor, end);
    expect(linked(editor)).toEqual(links);
  });

  it('become links when inserted with the word end in one go', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('Start '))) });
    const { view } = editor.raw;
    view.dispatch(view.state.tr.insertText('https://example.test ', view.state.doc.firstChild!.nodeSize - 1));
    expect(linked(editor)).toEqual(['https://example.test -> https://example.test']);
  });
});
