import { describe, expect, it } from 'vitest';
import { mountForTest, t } from '../testing/mountForTest';

describe('getOutline', () => {
  it('lists every heading, nested ones included, with the position before it', () => {
    const editor = mountForTest({
      initialContent: t.doc(
        t.h(1, 'Intro'),
        { type: 'blockquote', content: [{ type: 'heading', attrs: { level: 3 }, content: [t.text('Qu', 'bold'), { type: 'hardBreak' }, t.text('ote')] }] },
        { type: 'heading', attrs: { level: 2 } },
      ),
    });
    expect(editor.getOutline()).toEqual([
      { level: 1, text: 'Intro', pos: 0 },
      { level: 3, text: 'Quote', pos: 8 },
      { level: 2, text: '', pos: 17 },
    ]);
  });
});

describe('HTML source in the lists', () => {
  const source = (html: string) => ({ type: 'htmlInline', attrs: { html } });

  it('is part of the text of a heading and of a paragraph, as the page shows it', () => {
    const editor = mountForTest({
      initialContent: t.doc(
        { type: 'heading', attrs: { level: 2 }, content: [source('<a name="use"></a>'), t.text('Use')] },
        t.p(t.text('a '), source('<b>'), t.text('x')), t.p(t.text('a '), source('<i>'), t.text('x')), t.p(t.text('a x')),
        t.p(source('<br>')), t.p(source('<br>')), { type: 'htmlBlock', attrs: { html: '<br>' } },
      ),
    });
    expect(editor.getOutline()).toEqual([{ level: 2, text: '<a name="use"></a>Use', pos: 0 }]);
    expect(editor.getDuplicateParagraphs()).toEqual([{ text: '<br>', count: 2 }]);
  });
});

describe('the lists after edits', () => {
  it('read the changed blocks again and move the positions after them', () => {
    const editor = mountForTest({
      initialContent: t.doc(t.h(1, 'One'), t.p(t.text('same')), { type: 'blockquote', content: [t.h(2, 'Two'), t.p(t.text('sam'))] }),
    });
    expect(editor.getOutline().map((entry) => entry.pos)).toEqual([0, 12]);
    expect(editor.getDuplicateParagraphs()).toEqual([]);
    editor.raw.chain().setTextSelection(4).insertContent('!').run();
    editor.raw.chain().setTextSelection(22).insertContent('e').run();
    expect(editor.getOutline()).toEqual([
      { level: 1, text: 'One!', pos: 0 },
      { level: 2, text: 'Two', pos: 13 },
    ]);
    expect(editor.getDuplicateParagraphs()).toEqual([{ text: 'same', count: 2 }]);
  });
});

describe('getDuplicateParagraphs', () => {
  it('counts trimmed paragraph texts, case and inner spacing exact', () => {
    const editor = mountForTest({
      initialContent: t.doc(
        t.p(t.text('Hello')), t.p(t.text(' Hello')), t.p(t.text('hello')), t.p(t.text('Hello\u00a0')),
        t.p(t.text('  ')), t.p(t.text('  ')), t.h(1, 'Hello'),
        { type: 'bulletList', content: [{ type: 'listItem', content: [t.p(t.text('a  b'))] }] }, t.p(t.text('a  b')), t.p(t.text('a b')),
      ),
    });
    expect(editor.getDuplicateParagraphs()).toEqual([{ text: 'Hello', count: 3 }, { text: 'a  b', count: 2 }]);
  });
});

describe('scrollToText', () => {
  it('selects the first occurrence inside one text run', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('Hello world'))) });
    expect(editor.scrollToText('world')).toBe(true);
    expect(editor.getSelection()).toEqual({ from: 7, to: 12, empty: false });
  });

  it('selects a piece of kept HTML whose source holds the text', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('a')), t.p({ type: 'htmlInline', attrs: { html: '<img src="x"> <img src="y">' } })) });
    expect(editor.scrollToText('<img src="x"> <img')).toBe(true);
    expect(editor.raw.state.selection.toJSON()).toEqual({ type: 'node', anchor: 4 });
  });

  it('does not find a text split over runs', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('wor', 'bold'), t.text('ld'))) });
    expect(editor.scrollToText('world')).toBe(false);
    expect(editor.scrollToText('')).toBe(false);
  });
});
