import { describe, expect, test } from 'vitest';
import { jsonToText, textToJson } from './plain-text';
import type { DocNode } from './document-tree';
import { br, cell, code, doc, h, hr, htmlBlock, htmlInline, image, li, ol, p, pageBreak, quote, row, t, table, th, ul } from '../testing/tree-builders';

describe('jsonToText', () => {
  test.each<[string, DocNode, string]>([
    ['an empty document', doc(), '\n'],
    ['a heading has no marker', doc(h(2, 'Title')), 'Title\n'],
    ['a hard break is a line feed', doc(p('a', br, 'b')), 'a\nb\n'],
    ['marks and inline images give their text only', doc(p(t('x', 'bold'), image('data:x'), 'y')), 'xy\n'],
    ['numbered lists get dashes too', doc(ol(li(p('a')), li(p('b')))), '- a\n- b\n'],
    ['a quotation joins its blocks by line feeds', doc(quote(p('a'), p('b'))), 'a\nb\n'],
    ['a code block keeps its lines', doc(code('x\n  y')), 'x\n  y\n'],
    ['rule, image and page break leave blank lines', doc(p('a'), hr, image('data:x'), pageBreak, p('b')), 'a\n\n\n\n\n\n\n\nb\n'],
    ['a nested list keeps its words apart', doc(ul(li(p('Parent'), ul(li(p('Child')))))), '- Parent\n  - Child\n'],
    ['a second paragraph of an item stays apart', doc(ul(li(p('one'), p('two')))), '- one\n  two\n'],
    ['a table keeps its cells, tab-separated', doc(table(row(th(p('A')), th(p('B'))), row(cell(p('1')), cell(p('2', br, '3'))))), 'A\tB\n1\t2 3\n'],
    ['HTML source as written, a block keeping its lines', doc(htmlBlock('<div align="center">\n  <img src="a.png">\n</div>'), p('Press ', htmlInline('<kbd>'), 'Enter', htmlInline('</kbd>'))), '<div align="center">\n  <img src="a.png">\n</div>\n\nPress <kbd>Enter</kbd>\n'],
    ['HTML source in a list, a quotation and a table cell', doc(ul(li(p('a'), htmlBlock('<!-- x -->'))), quote(htmlBlock('<br>')), table(row(cell(htmlBlock('<b>\n</b>'), p(htmlInline('<i>')))))), '- a\n  <!-- x -->\n\n<br>\n\n<b> </b> <i>\n'],
  ])('%s', (_, tree, text) => expect(jsonToText(tree)).toBe(text));
});

const para = (...content: DocNode[]) => ({ type: 'paragraph', content });
const text = (value: string) => ({ type: 'text', text: value });

describe('textToJson', () => {
  test.each<[string, string, DocNode[]]>([
    ['blank lines only', '\n\n \n', [{ type: 'paragraph' }]],
    ['surrounding blanks are trimmed', '  a  ', [para(text('a'))]],
    ['lines of one paragraph get hard breaks', 'a\nb', [para(text('a'), { type: 'hardBreak' }, text('b'))]],
    ['blank lines split paragraphs', 'a\n\nb\r\n\r\nc', [para(text('a')), para(text('b')), para(text('c'))]],
    ['a line of blanks does not split', 'a\n  \nb', [para(text('a'), { type: 'hardBreak' }, text('  '), { type: 'hardBreak' }, text('b'))]],
    ['inner blanks stay', 'a  \n  b', [para(text('a  '), { type: 'hardBreak' }, text('  b'))]],
  ])('%s', (_, input, content) => expect(textToJson(input)).toEqual({ type: 'doc', content }));

  test('a paragraph with hard breaks writes back as the same lines', () => {
    expect(jsonToText(textToJson('a\nb\n\nc'))).toBe('a\nb\n\nc\n');
  });
});
