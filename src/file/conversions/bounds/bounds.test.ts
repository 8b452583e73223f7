/// <reference types="node" />
import { describe, expect, test } from 'vitest';
import { gifWithFrames, paddedPng } from '../../../../tests/fixtures/pictures.mjs';
import type { DocNode } from '../document-tree';
import { cell, doc, htmlBlock, htmlInline, image, li, link, p, quote, row, t, table, ul } from '../../testing/tree-builders';
import { boundDocumentHtml, boundDocumentTree, boundFoliraText, boundMarkdownText, boundPlainText, DOCUMENT_LIMITS } from '.';
import { LARGE_WORK_TIMEOUT_MS } from '../../../testing/timeouts';

const MiB = 1024 * 1024;
const dataUrl = (mime: string, bytes: Uint8Array) => `data:${mime};base64,${Buffer.from(bytes).toString('base64')}`;
const THREE_MB_PICTURE = dataUrl('image/png', paddedPng(3 * MiB));
const LYING_GIF = dataUrl('image/gif', gifWithFrames([1, 1], [[9000, 9000], [9000, 9000], [9000, 9000]]));

/** `depth` blocks of a kind, each inside the one before, with a paragraph at the bottom. */
function nested(depth: number, wrap: (inner: DocNode) => DocNode): DocNode {
  let inner = p('inner');
  for (let i = 0; i < depth; i++) inner = wrap(inner);
  return doc(inner);
}
const inTable = (inner: DocNode) => table(row(cell(inner)));
const inList = (inner: DocNode) => ul(li(inner));
const nestedHtml = (depth: number, open: string, close: string) => `${open.repeat(depth)}inner${close.repeat(depth)}`;
const emptyRow = (columns: number) => row(...Array.from({ length: columns }, () => cell(p())));
const cells = (rows: number, columns: number) => table(...Array.from({ length: rows }, () => emptyRow(columns)));
/** A document of `count` paragraphs, each holding `text` (none when empty). */
const paragraphs = (count: number, text = 'x'): DocNode => ({ type: 'doc', content: Array.from({ length: count }, () => (text ? p(text) : p())) });

describe('a tree the page cannot hold is refused, with the reason', () => {
  test.each<[string, () => DocNode, RegExp]>([
    ['tables nested 33 deep', () => nested(33, inTable), /^This document is too large to open: it nests tables 33 deep, more than Folira can show \(at most 32\)\.$/],
    ['lists nested 33 deep', () => nested(33, inList), /it nests lists 33 deep, more than Folira can show \(at most 32\)/],
    ['quotations nested 200 deep', () => nested(200, (inner) => quote(inner)), /it nests its blocks 201 deep, more than Folira can show \(at most 160\)/],
    ['quotations nested 100,000 deep, judged without a deep call stack', () => nested(100_000, (inner) => quote(inner)), /it nests its blocks 100,001 deep/],
    ['1,000 by 1,000 empty cells', () => doc(cells(1000, 1000)), /it holds 1,000,000 table cells, more than Folira can hold open \(at most 25,000\)/],
    ['one cell of a row beside a row of 200 cells, 200 times', () => doc(table(emptyRow(200), ...Array.from({ length: 199 }, () => emptyRow(1)))), /it holds 40,000 table cells/],
    ['200,000 paragraphs of no text', () => paragraphs(200_000, ''), /it holds 200,000 paragraphs, more than Folira can hold open \(at most 150,000\)/],
    ['a link whose address is 21 million characters long', () => doc(p(t('x', link('h'.repeat(21_000_000))))), /it holds 21,000,00\d characters of text/],
    ['a block of HTML source of 160,000 lines, each a paragraph of its own in Word', () => doc(htmlBlock('<br>\n'.repeat(160_000))), /it holds 160,001 runs of text/],
    ['90,000 tags of HTML in a paragraph', () => doc(p(...Array.from({ length: 90_000 }, () => htmlInline('<b>')))), /it holds 90,000 runs of text/],
    ['HTML source of 21 million characters', () => doc(htmlBlock('x'.repeat(21_000_000))), /it holds 21,000,000 characters of text/],
    ['pieces each within its limit, more than the page holds together', (): DocNode => ({ type: 'doc', content: [...paragraphs(70_000).content!, cells(100, 100)] }), /^This document is too large to open: it holds 80,000 paragraphs, 70,000 runs of text, 10,000 table cells and 70,000 characters of text: together more than Folira can hold open\.$/],
  ])('%s', { timeout: LARGE_WORK_TIMEOUT_MS }, (_, make, reason) => {
    expect(() => boundDocumentTree(make())).toThrow(reason);
  });
});

describe('a tree the page can hold opens, its spans clamped and its pictures within the budget', () => {
  test('tables nested 32 deep and a letter open as they are', () => {
    const tree = nested(DOCUMENT_LIMITS.tableDepth, inTable);
    const copy = structuredClone(tree);
    expect(boundDocumentTree(tree)).toEqual({ doc: copy, leftOut: null });
  });

  test("a Markdown file's HTML source, loose lists and link titles open as they are", () => {
    const titled = { type: 'link', attrs: { href: 'https://example.com', title: 'the example' } };
    const tree = doc(htmlBlock('<div>\n  <b>kept</b>\n</div>'), { ...ul(li(p(t('item'), htmlInline('<!-- note -->'), t('link', titled)))), attrs: { loose: true } });
    const copy = structuredClone(tree);
    expect(boundDocumentTree(tree)).toEqual({ doc: copy, leftOut: null });
  });

  test.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['a million columns', { colspan: 1_000_000, rowspan: 1, colwidth: Array.from({ length: 1000 }, () => 50) }, { colspan: 1, rowspan: 1, colwidth: [50] }],
    ['a span written as text', { colspan: '1e6', rowspan: 5_000_000, colwidth: null }, { colspan: 1, rowspan: 1, colwidth: null }],
  ])('a cell spanning %s spans its one-cell table', (_, attrs, fitted) => {
    const tree = doc(table(row({ type: 'tableCell', attrs, content: [p('wide')] })));
    expect(boundDocumentTree(tree).doc.content![0].content![0].content![0].attrs).toEqual(fitted);
  });

  test('a picture shown 100 times is kept at each place until 40 MB are taken; the rest are left out and counted', () => {
    const tree = doc(p(...Array.from({ length: 100 }, () => image(THREE_MB_PICTURE))), p('after'));
    const { doc: bounded, leftOut } = boundDocumentTree(tree);
    expect(leftOut).toEqual({ largePictures: 87 });
    expect(bounded.content![0].content).toHaveLength(13);
    expect(bounded.content![1]).toEqual(p('after'));
  });

  test.each([
    ['a GIF that says 1 by 1 and holds frames of 9000 by 9000 is too large', LYING_GIF, { largePictures: 1 }],
    ['a picture whose size cannot be read cannot be shown', 'data:image/png;base64,AAAA', { unshownPictures: 1 }],
    ['a picture named by a web address waits for the user, and stays', 'https://example.com/a.png', null],
  ])('%s', (_, src, leftOut) => {
    const { doc: bounded, leftOut: lost } = boundDocumentTree(doc(p(t('before'), image(src), t('after'))));
    expect(lost).toEqual(leftOut);
    expect(bounded.content![0].content!.map((node) => node.type)).toEqual(leftOut ? ['text', 'text'] : ['text', 'image', 'text']);
  });
});

describe('HTML is bounded as its tree would be, walked as text', () => {
  test.each<[string, string, RegExp]>([
    ['tables nested 128 deep, as the Word reader writes them', nestedHtml(128, '<table><tr><td>', '</td></tr></table><p>after</p>'), /it nests tables 128 deep/],
    ['tables opened 200 times with the self-closing mark, which HTML does not honour', '<table/>'.repeat(200), /it nests tables 200 deep/],
    ['divisions nested 200 deep', nestedHtml(200, '<div>', '</div>'), /it nests its blocks 200 deep/],
    ['100,000 divisions left open, each ending no paragraph, judged in one pass', '<div><p>x'.repeat(100_000), /it nests its blocks 100,00\d deep/],
    ['1,000 rows of 1,000 cells', `<table>${`<tr>${'<td></td>'.repeat(1000)}</tr>`.repeat(1000)}</table>`, /it holds 1,000,000 table cells/],
    ['a code block of 160,000 lines', `<pre>${'line\n'.repeat(160_000)}</pre>`, /it holds 160,00\d runs of text/],
  ])('%s is refused', { timeout: LARGE_WORK_TIMEOUT_MS }, (_, html, reason) => {
    expect(() => boundDocumentHtml(html)).toThrow(reason);
  });

  test.each<[string, string, string]>([
    ['a cell spanning a million columns', '<table><tr><td colspan="1000000" rowspan=\'9\'>wide</td></tr></table>', '<table><tr><td colspan="1" rowspan=\'1\'>wide</td></tr></table>'],
    ['a span written with character references', '<table><tr><td colspan="&#49;&#48;&#48;">a</td><td>b</td></tr></table>', '<table><tr><td colspan="1">a</td><td>b</td></tr></table>'],
    ['a span written as a number the editor compares as a million', '<table><tr><td colspan=1e6>a</td></tr><tr><td>b</td><td>c</td></tr></table>', '<table><tr><td colspan=2>a</td></tr><tr><td>b</td><td>c</td></tr></table>'],
  ])('%s is clamped to its table', (_, html, bounded) => {
    expect(boundDocumentHtml(html)).toEqual({ html: bounded, leftOut: null });
  });

  test.each<[string, string]>([
    ['list items the HTML leaves open', `<ul>${'<li>item'.repeat(1000)}</ul>`],
    ['paragraphs the HTML leaves open', '<p>one<p>two'.repeat(1000)],
    ['drawings whose elements close themselves', `<svg>${'<path d="M0 0"/>'.repeat(1000)}</svg>`],
    ['style sheets, scripts and comments, which hold no text for the page', `<style>${'p{}'.repeat(10_000_000)}</style><script>${'<table>'.repeat(200)}</script><!--${'<div>'.repeat(200)}-->`],
    ['a less-than sign in text', 'a < b <3 c'],
  ])('%s open', (_, html) => {
    expect(boundDocumentHtml(html)).toEqual({ html, leftOut: null });
  });

  test('pictures beyond the budget are taken out of the HTML and counted', () => {
    const html = `<p>${`<img alt="x" src="${THREE_MB_PICTURE}">`.repeat(20)}<img src="${LYING_GIF}"/></p>`;
    const { html: bounded, leftOut } = boundDocumentHtml(html);
    expect(leftOut).toEqual({ largePictures: 8 });
    expect(bounded).toBe(`<p>${`<img alt="x" src="${THREE_MB_PICTURE}">`.repeat(13)}</p>`);
  });
});

describe('text is judged before anything is built of it', () => {
  test('plain text is refused when its lines, each a paragraph of one run, are more than the page holds', () => {
    expect(() => boundPlainText('line\n'.repeat(45_000))).not.toThrow();
    expect(() => boundPlainText('line\n'.repeat(150_000))).toThrow(/it holds 150,001 runs of text/);
  });

  test.each<[string, string, RegExp | null]>([
    ['1,000 by 1,000 cells', JSON.stringify(doc(cells(1000, 1000)), null, 2), /it holds 1,000,000 table cells/],
    ['a letter, whose text names node types', JSON.stringify(doc(p('"type": "tableCell"'), table(row(cell(p('a')))))), null],
    ['90,000 blocks and 40,000 tags of HTML source', JSON.stringify(doc(...Array.from({ length: 90_000 }, () => htmlBlock('<hr>')), p(...Array.from({ length: 40_000 }, () => htmlInline('<b>'))))), /it holds 90,001 paragraphs and 40,000 runs of text: together more than Folira can hold open/],
  ])('the own format: %s', (_, text, reason) => {
    if (reason) expect(() => boundFoliraText(text)).toThrow(reason);
    else expect(() => boundFoliraText(text)).not.toThrow();
  });

  test.each<[string, string, RegExp | null]>([
    ['a table of 1,000 columns and 1,000 rows', `|${' x |'.repeat(1000)}\n`.repeat(1000), /it holds 1,001,000 table cells/],
    ['a list of 200,000 items', '- item\n'.repeat(200_000), /it holds 200,000 list items/],
    ['50,000 lines of wrapped prose in 10,000 paragraphs', 'a line of prose\n'.repeat(5).concat('\n').repeat(10_000), null],
    ['a table of 300 rows of 10 cells', `|${' x |'.repeat(10)}\n`.repeat(300), null],
  ])('Markdown: %s', (_, markdown, reason) => {
    if (reason) expect(() => boundMarkdownText(markdown)).toThrow(reason);
    else expect(() => boundMarkdownText(markdown)).not.toThrow();
  });
});
