import { describe, expect, test } from 'vitest';
import { jsonToMarkdown, markdownToJson } from './markdown';
import type { DocNode } from './document-tree';
import { br, cell, doc, h, hr, image, li, link, ol, p, pageBreak, quote, row, t, table, th, ul } from '../testing/tree-builders';

describe('jsonToMarkdown', () => {
  test.each<[string, DocNode, string]>([
    ['an empty document', doc(), '\n'],
    ['an empty paragraph', doc(p()), '\n'],
    ['a level-2 heading', doc(h(2, 'Title')), '## Title\n'],
    ['a heading without level', doc({ type: 'heading', content: [t('X')] }), '# X\n'],
    ['paragraphs separated by a blank line', doc(p('a'), p('b')), 'a\n\nb\n'],
    ['a hard break', doc(p('a', br, 'b')), 'a\nb\n'],
    ['bold link: link innermost', doc(p(t('x', link('https://e.org'), 'bold'))), '**[x](https://e.org)**\n'],
    ['bold italic: bold inside', doc(p(t('x', 'bold', 'italic'))), '***x***\n'],
    ['code and strike', doc(p(t('c', 'code'), ' ', t('s', 'strike'))), '`c` ~~s~~\n'],
    ['a link without href', doc(p(t('x', link(null)))), '[x]()\n'],
    ['underline, highlight and textStyle are plain', doc(p(t('u', 'underline', { type: 'highlight', attrs: { color: 'red' } }, 'textStyle'))), 'u\n'],
    ['markup characters are not escaped', doc(p('# *not* [x]')), '# *not* [x]\n'],
    ['a bullet list', doc(ul(li(p('a')), li(p('b')))), '- a\n- b\n'],
    ['a numbered list starting at 5 counts from 1', doc({ type: 'orderedList', attrs: { start: 5 }, content: [li(p('a')), li(p('b'))] }), '1. a\n2. b\n'],
    ['a quotation of two paragraphs', doc(quote(p('a'), p('b'))), '> a\n> \n> b\n'],
    ['a code block', doc({ type: 'codeBlock', attrs: { language: 'js' }, content: [t('x = 1\ny')] }), '```\nx = 1\ny\n```\n'],
    ['a horizontal rule', doc(hr), '---\n'],
    ['image, page break leave blank lines', doc(p('a'), image('data:x'), pageBreak, p('b')), 'a\n\n\n\n\n\nb\n'],
    ['an inline image gives nothing', doc(p('a', image('data:x'), 'b')), 'ab\n'],
    ['a list item with a nested list keeps the nested words, indented', doc(ul(li(p('a'), ul(li(p('b')))))), '- a\n  - b\n'],
    ['a numbered item with a second paragraph keeps it', doc(ol(li(p('one'), p('more')))), '1. one\n   more\n'],
    ['a table becomes a pipe table', doc(table(row(th(p('H1')), th(p('H|2'))), row(cell(p('a')), cell(p(t('b', 'bold')))))), '| H1 | H\\|2 |\n| --- | --- |\n| a | **b** |\n'],
    ['a table without a header row gets an empty header', doc(table(row(cell(p('a')), cell(p('b'))))), '|  |  |\n| --- | --- |\n| a | b |\n'],
  ])('%s', (_, tree, markdown) => expect(jsonToMarkdown(tree)).toBe(markdown));

  test('a tree without content counts as empty', () => {
    expect(jsonToMarkdown({ type: 'doc' })).toBe('\n');
  });
});

const para = (text?: string) => (text === undefined ? { type: 'paragraph' } : { type: 'paragraph', content: [{ type: 'text', text }] });
const item = (text?: string) => ({ type: 'listItem', content: [para(text)] });

describe('markdownToJson', () => {
  test.each<[string, string, DocNode[]]>([
    ['empty text', '', [para()]],
    ['blank lines only', '\n  \n\t\n', [para()]],
    ['headings', '# a\n## b\n### c', [
      { type: 'heading', attrs: { level: 1 }, content: [{ type: 'text', text: 'a' }] },
      { type: 'heading', attrs: { level: 2 }, content: [{ type: 'text', text: 'b' }] },
      { type: 'heading', attrs: { level: 3 }, content: [{ type: 'text', text: 'c' }] },
    ]],
    ['an empty heading', '# ', [{ type: 'heading', attrs: { level: 1 } }]],
    ['no blank after #, or four #', '#word\n#### four', [para('#word'), para('#### four')]],
    ['inline markup stays literal', '**bold** [x](http://y) `c` \\*', [para('**bold** [x](http://y) `c` \\*')]],
    ['two lines, two paragraphs', 'a\nb', [para('a'), para('b')]],
    ['leading blanks stay', '   indented', [para('   indented')]],
    ['two quotation lines, two quotations', '> a\n> b', [
      { type: 'blockquote', content: [para('a')] },
      { type: 'blockquote', content: [para('b')] },
    ]],
    ['* and - lines make one list', '* a\n- b', [{ type: 'bulletList', content: [item('a'), item('b')] }]],
    ['a blank line splits lists', '* a\n\n- b', [
      { type: 'bulletList', content: [item('a')] },
      { type: 'bulletList', content: [item('b')] },
    ]],
    ['a line of just "- " is an empty item', '- ', [{ type: 'bulletList', content: [item()] }]],
    ['numbers are not kept', '10. item\n3. next', [{ type: 'orderedList', content: [item('item'), item('next')] }]],
    ['rules', '---\n----\n--- text', [{ type: 'horizontalRule' }, { type: 'horizontalRule' }, { type: 'horizontalRule' }]],
    ['fences and tables are plain paragraphs', '```\n| a |', [para('```'), para('| a |')]],
    ['CRLF reads as LF', '# a\r\nb\r\n', [{ type: 'heading', attrs: { level: 1 }, content: [{ type: 'text', text: 'a' }] }, para('b')]],
  ])('%s', (_, markdown, content) => expect(markdownToJson(markdown)).toEqual({ type: 'doc', content }));

  test('the writer and the reader agree on headings, lists, quotations and rules', () => {
    const tree = doc(h(1, 'T'), p('x'), ul(li(p('a')), li(p('b'))), ol(li(p('c'))), quote(p('q')), hr);
    expect(markdownToJson(jsonToMarkdown(tree))).toEqual(tree);
  });
});
