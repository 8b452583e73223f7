import { afterEach, describe, expect, it, vi } from 'vitest';
import { NodeSelection } from '@tiptap/pm/state';
import { buildFindRegex } from './findRegex';
import { findMatches } from './findMatches';
import { MAX_REPLACEMENTS } from './searchMembers';
import { mountForTest, t } from '../../testing/mountForTest';
import { select } from '../../testing/describeDoc';
import type { FoliraEditor, SearchOptions } from '..';

afterEach(() => vi.restoreAllMocks());

const paragraph = (text: string) => t.doc(t.p(t.text(text)));
const selectedText = (editor: FoliraEditor) => {
  const { from, to } = editor.getSelection();
  return editor.raw.state.doc.textBetween(from, to);
};

describe('buildFindRegex', () => {
  it.each<[string, SearchOptions, string, string[]]>([
    ['cat', {}, 'cat Cat CAT', ['cat', 'Cat', 'CAT']],
    ['cat', { matchCase: true }, 'cat Cat CAT', ['cat']],
    ['c.t', {}, 'cut cat c.t', ['c.t']],
    ['a+(b)?[c]|$^\\{}*', {}, 'x a+(b)?[c]|$^\\{}* y', ['a+(b)?[c]|$^\\{}*']],
    ['cat', { wholeWord: true }, 'the cat sat; concatenate cat_s', ['cat']],
    ['caf', { wholeWord: true }, 'café', []],
    ['café', { wholeWord: true }, 'un café au lait', ['café']],
    ['café', { wholeWord: true }, 'cafés', []],
    ['ÉTÉ', {}, 'été', ['été']],
    ['жар', { wholeWord: true }, 'жара, жар и Жар', ['жар', 'Жар']],
    ['straße', { wholeWord: true }, 'Straße_1 straße', ['straße']],
    ['end.', { wholeWord: true }, 'the end. x', []],
    ['.x', { wholeWord: true }, 'a.x .x', ['.x']],
  ])('%s with %o in "%s"', (query, options, text, found) => {
    expect(text.match(buildFindRegex(query, options)) ?? []).toEqual(found);
  });
});

describe('findMatches', () => {
  it('finds nothing for an empty query', () => {
    expect(findMatches(mountForTest({ initialContent: paragraph('abc') }).raw.state.doc, '')).toEqual([]);
  });

  it('searches each text run by itself, never across formatting or breaks', () => {
    const editor = mountForTest({
      initialContent: t.doc(t.p(t.text('cat', 'bold'), t.text('alog'), { type: 'hardBreak' }, t.text('catalog'))),
    });
    const { doc } = editor.raw.state;
    expect(findMatches(doc, 'catalog')).toEqual([{ from: 9, to: 16 }]);
    expect(findMatches(doc, 'cat', { wholeWord: true })).toEqual([{ from: 1, to: 4 }]);
    expect(findMatches(doc, 'aa')).toEqual([]);
  });

  it('never overlaps matches', () => {
    const editor = mountForTest({ initialContent: paragraph('aaaa') });
    expect(findMatches(editor.raw.state.doc, 'aa')).toEqual([{ from: 1, to: 3 }, { from: 3, to: 5 }]);
  });
});

describe('findNext', () => {
  it('steps through the matches and wraps to the first', () => {
    const editor = mountForTest({ initialContent: paragraph('one cat two cat') });
    expect(editor.findNext('cat')).toBe(true);
    expect(editor.getSelection()).toMatchObject({ from: 5, to: 8 });
    expect(editor.findNext('cat')).toBe(true);
    expect(editor.getSelection()).toMatchObject({ from: 13, to: 16 });
    expect(editor.findNext('cat')).toBe(true);
    expect(editor.getSelection()).toMatchObject({ from: 5, to: 8 });
  });

  it('starts at the cursor, so a match the cursor is in is skipped', () => {
    const editor = mountForTest({ initialContent: paragraph('cat cat') });
    select(editor, 2);
    editor.findNext('cat');
    expect(editor.getSelection()).toMatchObject({ from: 5, to: 8 });
  });

  it('answers false and changes nothing without a match', () => {
    const editor = mountForTest({ initialContent: paragraph('abc') });
    select(editor, 2);
    expect(editor.findNext('')).toBe(false);
    expect(editor.findNext('zzz')).toBe(false);
    expect(editor.getSelection()).toEqual({ from: 2, to: 2, empty: true });
  });
});

describe('replaceNext', () => {
  it('replaces the selected match', () => {
    const editor = mountForTest({ initialContent: paragraph('a cat and a cat') });
    editor.findNext('cat');
    expect(editor.replaceNext('cat', 'dog')).toBe(true);
    expect(editor.getText()).toBe('a dog and a cat');
    expect(editor.getSelection()).toMatchObject({ from: 6, empty: true });
  });

  it('with a sentence selected that merely contains a match, replaces the next match instead', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('one cat here')), t.p(t.text('x'))) });
    select(editor, 1, 13);
    expect(editor.replaceNext('cat', 'dog')).toBe(true);
    expect(editor.getText()).toBe('one dog here\n\nx');
  });

  it('keeps the formatting at the start of the match, inserts markup as content and deletes on empty', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('big', 'italic'), t.text(' a & b c'))) });
    editor.replaceNext('big', 'x &amp; y');
    expect(editor.getJSON().content![0].content![0]).toEqual(t.text('x &amp; y', 'italic'));
    editor.replaceNext('b', '<strong>B</strong>');
    expect(editor.getJSON().content![0].content).toContainEqual(t.text('B', 'bold'));
    editor.replaceNext(' c', '');
    expect(editor.getText()).toBe('x &amp; y a & B');
  });

  it.each([
    ['a change of formatting', t.doc(t.p(t.text('ca', 'bold'), t.text('t end'))), 4, 'cat', [t.text('dog', 'bold'), t.text(' end')]],
    ['a hard break', t.doc(t.p(t.text('ca'), { type: 'hardBreak' }, t.text('t end'))), 5, 'cat', [t.text('dog end')]],
    ['two paragraphs', t.doc(t.p(t.text('ca')), t.p(t.text('t end'))), 6, 'ca t', [t.text('dog end')]],
  ])('replaces a selection across %s whole, in one undo step', (_, doc, to, query, replaced) => {
    const editor = mountForTest({ initialContent: doc });
    const before = editor.getJSON();
    select(editor, 1, to);
    expect(editor.replaceNext(query, 'dog')).toBe(true);
    expect(editor.getJSON().content).toEqual([{ type: 'paragraph', attrs: { textAlign: null }, content: replaced }]);
    expect(editor.getSelection()).toEqual({ from: 4, to: 4, empty: true });
    editor.undo();
    expect(editor.getJSON()).toEqual(before);
  });

  it('replaces the text of a whole-document selection', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('cat', 'italic'))) });
    editor.raw.commands.selectAll();
    expect(editor.replaceNext('cat', 'dog')).toBe(true);
    expect(editor.getJSON().content).toEqual([t.p(t.text('dog', 'italic'))].map((p) => ({ ...p, attrs: { textAlign: null } })));
  });

  it('answers false for an empty query or no match', () => {
    const editor = mountForTest({ initialContent: paragraph('abc') });
    expect(editor.replaceNext('', 'x')).toBe(false);
    expect(editor.replaceNext('q', 'x')).toBe(false);
    expect(editor.getText()).toBe('abc');
  });
});

describe('replaceAll and countMatches', () => {
  it('replaces a with aa in banana: 3, then 6', () => {
    const editor = mountForTest({ initialContent: paragraph('banana') });
    expect(editor.replaceAll('a', 'aa')).toBe(3);
    expect(editor.getText()).toBe('baanaanaa');
    expect(editor.replaceAll('a', 'aa')).toBe(6);
    expect(editor.countMatches('a')).toBe(12);
  });

  it('counts case and whole words as asked, 0 for an empty query', () => {
    const editor = mountForTest({ initialContent: paragraph('cat Cat CAT concatenate') });
    expect(editor.countMatches('cat')).toBe(4);
    expect(editor.countMatches('cat', { matchCase: true })).toBe(2);
    expect(editor.countMatches('cat', { wholeWord: true })).toBe(3);
    expect(editor.countMatches('')).toBe(0);
    expect(editor.replaceAll('', 'x')).toBe(0);
  });

  it(`stops after ${MAX_REPLACEMENTS} replacements, leaving the first matches`, () => {
    const editor = mountForTest({ initialContent: paragraph('x'.repeat(12000)) });
    expect(editor.replaceAll('x', 'y')).toBe(10000);
    expect(editor.getText()).toBe('x'.repeat(2000) + 'y'.repeat(10000));
  }, 60000);

  it('is one edit step that a single undo takes back, however many replacements', () => {
    const onUpdate = vi.fn();
    const text = 'a b '.repeat(150);
    const editor = mountForTest({ initialContent: paragraph(text), onUpdate });
    expect(editor.replaceAll('a', 'c')).toBe(150);
    expect(onUpdate).toHaveBeenCalledTimes(1);
    editor.undo();
    expect(editor.getText()).toBe(text);
  });

  it("keeps each match's own formatting and leaves the cursor after the first replacement", () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('cat', 'bold'), t.text(' and cat'))) });
    editor.replaceAll('cat', 'dog');
    expect(editor.getJSON().content![0].content).toEqual([t.text('dog', 'bold'), t.text(' and dog')]);
    expect(editor.getSelection()).toEqual({ from: 4, to: 4, empty: true });
  });
});

describe('replacing in every kind of block', () => {
  const everywhere = t.doc(
    t.h(2, 'cat heading'),
    t.p(t.text('a cat', 'italic'), t.text(' and '), t.text('cat', 'bold'), { type: 'hardBreak' }, t.text('cat')),
    { type: 'bulletList', content: [{ type: 'listItem', content: [t.p(t.text('list cat'))] }] },
    { type: 'table', content: [{ type: 'tableRow', content: [{ type: 'tableCell', content: [t.p(t.text('cell cat'))] }] }] },
    { type: 'codeBlock', content: [t.text('let cat = 1')] },
    t.p(t.text('no match here')),
  );

  it.each([['dog'], [''], ['a & <b']])('replaces every match with %j as plain text', (replacement) => {
    const editor = mountForTest({ initialContent: everywhere });
    const before = editor.getText();
    expect(editor.replaceAll('cat', replacement)).toBe(7);
    expect(editor.getText()).toBe(before.replaceAll('cat', replacement));
  });

  it('keeps each run its marks and drops a run replaced by nothing', () => {
    const editor = mountForTest({ initialContent: everywhere });
    editor.replaceAll('cat', '');
    expect(editor.getJSON().content![1].content).toEqual([t.text('a ', 'italic'), t.text(' and '), { type: 'hardBreak' }]);
    editor.undo();
    expect(editor.getJSON().content![1]).toEqual({ ...everywhere.content![1], attrs: { textAlign: null } });
  });

  it('inserts markup at every match', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('x cat y cat'))) });
    expect(editor.replaceAll('cat', '<em>dog</em>')).toBe(2);
    expect(editor.getJSON().content![0].content).toEqual([t.text('x '), t.text('dog', 'italic'), t.text(' y '), t.text('dog', 'italic')]);
  });
});

describe('HTML source, which the page shows as text', () => {
  const block = (html: string) => ({ type: 'htmlBlock', attrs: { html } });
  const inline = (html: string) => ({ type: 'htmlInline', attrs: { html } });
  // The block is at 0, the text run at 2 to 6, the inline source at 6.
  const kept = () => mountForTest({ initialContent: t.doc(block('<p class="cat">cat</p>'), t.p(t.text('cat '), inline('<cat>'))) });
  const sources = (editor: FoliraEditor) => {
    const found: string[] = [];
    editor.raw.state.doc.descendants((node) => void (node.isLeaf && !node.isText && found.push(node.attrs.html)));
    return found;
  };
  const selection = (editor: FoliraEditor) => {
    const { selection } = editor.raw.state;
    return selection instanceof NodeSelection ? `node ${selection.from}` : `text ${selection.from}-${selection.to}`;
  };

  it('is searched like a text run, a match in it selecting it whole', () => {
    const editor = kept();
    expect(editor.countMatches('cat')).toBe(4);
    expect(editor.countMatches('cat', { wholeWord: true })).toBe(4);
    expect(editor.countMatches('<p', { matchCase: true })).toBe(1);
    expect(findMatches(editor.raw.state.doc, 'cat')[1]).toEqual({ from: 0, to: 1, inLeaf: { start: 15, end: 18 } });
    editor.clearSearch();
    const steps = [1, 2, 3, 4].map(() => {
      editor.findNext('cat');
      return selection(editor);
    });
    expect(steps).toEqual(['text 2-5', 'node 6', 'node 0', 'text 2-5']);
  });

  it('takes Replace one match at a time, staying selected until it holds none', () => {
    const editor = kept();
    select(editor, 7);
    editor.findNext('cat');
    expect(editor.replaceNext('cat', 'dog')).toBe(true);
    expect([sources(editor)[0], selection(editor)]).toEqual(['<p class="dog">cat</p>', 'node 0']);
    editor.replaceNext('cat', 'dog');
    expect([sources(editor)[0], selection(editor)]).toEqual(['<p class="dog">dog</p>', 'node 0']);
    editor.replaceNext('cat', 'dog');
    expect(editor.getText()).toBe('<p class="dog">dog</p>\n\ndog <cat>');
    expect(editor.countMatches('cat')).toBe(1);
  });

  it('takes Replace All with the rest in one undo step, markup going in as typed', () => {
    const editor = kept();
    const before = editor.getJSON();
    expect(editor.replaceAll('cat', '<em>dog</em>')).toBe(4);
    expect(sources(editor)).toEqual(['<p class="<em>dog</em>"><em>dog</em></p>', '<<em>dog</em>>']);
    expect(editor.raw.state.doc.child(1).child(0)).toMatchObject({ text: 'dog', marks: [{ type: { name: 'italic' } }] });
    expect(selection(editor)).toBe('node 0');
    editor.undo();
    expect(editor.getJSON()).toEqual(before);
    expect(editor.replaceAll('cat', 'a')).toBe(4);
    expect(editor.getText()).toBe('<p class="a">a</p>\n\na <a>');
    expect(selection(editor)).toBe('node 0');
  });
});

describe('clearSearch', () => {
  it('collapses the selection to the first text position', () => {
    const editor = mountForTest({ initialContent: t.doc({ type: 'pageBreak' }, t.p(t.text('abc'))) });
    select(editor, 3, 5);
    editor.clearSearch();
    expect(editor.getSelection()).toEqual({ from: 2, to: 2, empty: true });
    expect(selectedText(editor)).toBe('');
  });
});
