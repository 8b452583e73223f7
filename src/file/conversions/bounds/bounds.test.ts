/// <reference types="node" />
import { describe, expect, test } from 'vitest';
import { gifWithFrames, paddedPng } from '../../../../tests/fixtures/pictures.mjs';
import type { DocNode } from '../document-tree';
import { cell, code, doc, hr, htmlBlock, htmlInline, image, li, link, p, quote, row, t, table, ul } from '../../testing/tree-builders';
import {
  boundDocumentHtml,
  boundDocumentTree,
  boundFoliraText,
  boundMarkdownText,
  boundPlainText,
  dataUrlSize,
  markdownTextCounts,
  plainTextCounts,
  DOCUMENT_LIMITS,
  PAGE_BUDGET,
  PAGE_HARD_BOUND,
  PIECE_COSTS,
  treeCounts,
  type PageCounts,
} from '.';
import { textToJson } from '../plain-text';
import { markdownToJson } from '../markdown';
import { bookMarkdown, hardWrappedText, markdownWithLog } from '../../../../tests/fixtures/ordinary-documents.mjs';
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
/** How many pieces of a kind, each taking `cost` with what it brings, pass the window's bound, or its budget. */
const beyondBound = (cost: number) => Math.ceil(PAGE_HARD_BOUND / cost) + 1;
const withinBudget = (cost: number) => Math.floor(PAGE_BUDGET / cost) - 1;
const EMPTY_PARAGRAPH = PIECE_COSTS.paragraphs;
const PARAGRAPH_OF_X = PIECE_COSTS.paragraphs + PIECE_COSTS.runs + PIECE_COSTS.characters;
const count = (n: number) => n.toLocaleString('en-US');

describe('a tree the page cannot hold is refused, with the reason', () => {
  const emptyParagraphs = beyondBound(EMPTY_PARAGRAPH);
  const linkLength = beyondBound(PIECE_COSTS.characters);
  const tags = beyondBound(PIECE_COSTS.runs);
  test.each<[string, () => DocNode, RegExp]>([
    ['tables nested 33 deep', () => nested(33, inTable), /^This document is too large to open: it nests tables 33 deep, more than Folira can show \(at most 32\)\.$/],
    ['lists nested 33 deep', () => nested(33, inList), /it nests lists 33 deep, more than Folira can show \(at most 32\)/],
    ['quotations nested 200 deep', () => nested(200, (inner) => quote(inner)), /it nests its blocks 201 deep, more than Folira can show \(at most 160\)/],
    ['quotations nested 100,000 deep, judged without a deep call stack', () => nested(100_000, (inner) => quote(inner)), /it nests its blocks 100,001 deep/],
    ['1,000 by 1,000 empty cells', () => doc(cells(1000, 1000)), /^This document is too large to open: it holds 1,000,000 table cells and 1,000,000 paragraphs, more than Folira can hold open \(about [\d.]+ GB of memory, at most [\d.]+ [GM]B\)\.$/],
    ['one cell of a row beside a row of 2,000 cells, 2,000 times', () => doc(table(emptyRow(2000), ...Array.from({ length: 1999 }, () => emptyRow(1)))), /it holds 4,000,000 table cells/],
    [`${count(emptyParagraphs)} paragraphs of no text`, () => paragraphs(emptyParagraphs, ''), new RegExp(`it holds ${count(emptyParagraphs)} paragraphs, more than Folira can hold open`)],
    ['a link whose address is longer than the window holds', () => doc(p(t('x', link('h'.repeat(linkLength))))), new RegExp(`it holds ${count(linkLength + 1)} characters of text`)],
    ['HTML source longer than the window holds', () => doc(htmlBlock('x'.repeat(linkLength))), new RegExp(`it holds ${count(linkLength)} characters of text`)],
    ['tags of HTML in a paragraph, more than the window holds', () => doc({ type: 'paragraph', content: Array.from({ length: tags }, () => htmlInline('<b>')) }), new RegExp(`it holds ${count(tags)} runs of text`)],
    [
      'pieces each within the bound, more than the window holds together',
      (): DocNode => ({ type: 'doc', content: [...paragraphs(Math.ceil((0.6 * PAGE_HARD_BOUND) / PARAGRAPH_OF_X)).content!, cells(200, Math.ceil((0.6 * PAGE_HARD_BOUND) / (PIECE_COSTS.cells + EMPTY_PARAGRAPH) / 200))] }),
      /^This document is too large to open: it holds [\d,]+ (paragraphs|table cells)/,
    ],
  ])('%s', { timeout: LARGE_WORK_TIMEOUT_MS }, (_, make, reason) => {
    expect(() => boundDocumentTree(make())).toThrow(reason);
  });
});

describe('one description of what each piece costs, read by every judge', () => {
  const counted = (counts: Partial<PageCounts>) => expect.objectContaining({ paragraphs: 0, runs: 0, listItems: 0, cells: 0, pictures: 0, ...counts });
  const PICTURE = 'https://example.com/a.png';
  test.each<[string, DocNode, string, Partial<PageCounts>]>([
    ['a picture is a picture in its paragraph, not a paragraph of its own', doc(p(image(PICTURE))), `<p><img src="${PICTURE}"></p>`, { paragraphs: 1, pictures: 1, characters: PICTURE.length }],
    ['a rule is a block, as a paragraph is', doc(hr, p('x')), '<hr><p>x</p>', { paragraphs: 2, runs: 1, characters: 1 }],
    ['a list item holds its paragraph', doc(ul(li(p('a')), li(p('b')))), '<ul><li>a</li><li>b</li></ul>', { paragraphs: 2, runs: 2, listItems: 2, characters: 2 }],
    ['a code block is one block, however many lines it holds', doc(code('a\nb\nc')), '<pre>a\nb\nc</pre>', { paragraphs: 1, runs: 1, characters: 5 }],
    ['a link holds its text twice', doc(p(t('x', link('h')))), '<p><a href="h">x</a></p>', { paragraphs: 1, runs: 2, characters: 2 }],
    ['a short row gets the cells the grid lacks, each with its paragraph', doc(table(row(cell(p('a')), cell(p('b'))), row(cell(p('c'))))), '<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>', { cells: 4, paragraphs: 4, runs: 3, characters: 3 }],
  ])('%s', (_, tree, html, counts) => {
    expect(treeCounts(structuredClone(tree))).toEqual(counted(counts));
    expect(boundDocumentHtml(html).counts).toEqual(counted(counts));
  });

  test('the own format\'s text is counted by the same description before it is parsed', () => {
    const tree = doc(p(image(PICTURE)), hr, ul(li(p('a'))), table(row(cell(p('b')))));
    expect(() => boundFoliraText(JSON.stringify(tree))).not.toThrow();
    const many = beyondBound(PIECE_COSTS.pictures);
    expect(() => boundFoliraText(`[${'{"type": "image"},'.repeat(many)}]`)).toThrow(new RegExp(`it holds ${count(many)} pictures`));
  });
});

describe('a tree the page can hold opens, its spans clamped and its pictures within the budget', () => {
  test('tables nested 32 deep and a letter open as they are', () => {
    const tree = nested(DOCUMENT_LIMITS.tableDepth, inTable);
    const copy = structuredClone(tree);
    expect(boundDocumentTree(tree)).toMatchObject({ doc: copy, leftOut: null, overBudget: null });
  });

  test("a Markdown file's HTML source, loose lists and link titles open as they are", () => {
    const titled = { type: 'link', attrs: { href: 'https://example.com', title: 'the example' } };
    const tree = doc(htmlBlock('<div>\n  <b>kept</b>\n</div>'), { ...ul(li(p(t('item'), htmlInline('<!-- note -->'), t('link', titled)))), attrs: { loose: true } });
    const copy = structuredClone(tree);
    expect(boundDocumentTree(tree)).toMatchObject({ doc: copy, leftOut: null, overBudget: null });
  });

  test('a tree beyond what the window is made to hold, within its bound, opens whole with the reason to tell', { timeout: LARGE_WORK_TIMEOUT_MS }, () => {
    const many = Math.ceil(withinBudget(PARAGRAPH_OF_X) * 1.1);
    const { doc: opened, overBudget } = boundDocumentTree(paragraphs(many));
    expect(opened.content).toHaveLength(many);
    expect(overBudget).toMatch(new RegExp(`^it holds ${count(many)} paragraphs and ${count(many)} runs of text, more than Folira can hold open`));
  });

  test.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['a million columns', { colspan: 1_000_000, rowspan: 1, colwidth: Array.from({ length: 1000 }, () => 50) }, { colspan: 1, rowspan: 1, colwidth: [50] }],
    ['a span written as text', { colspan: '1e6', rowspan: 5_000_000, colwidth: null }, { colspan: 1, rowspan: 1, colwidth: null }],
  ])('a cell spanning %s spans its one-cell table', (_, attrs, fitted) => {
    const tree = doc(table(row({ type: 'tableCell', attrs, content: [p('wide')] })));
    expect(boundDocumentTree(tree).doc.content![0].content![0].content![0].attrs).toEqual(fitted);
  });

  test('a picture shown many times is kept at each place while the window holds them; the rest are left out and counted', { timeout: LARGE_WORK_TIMEOUT_MS }, () => {
    const held = Math.floor(PAGE_HARD_BOUND / (PIECE_COSTS.pictureBytes * dataUrlSize(THREE_MB_PICTURE) + PIECE_COSTS.picturePixels * 16 * 16));
    const tree = doc(p(...Array.from({ length: held + 5 }, () => image(THREE_MB_PICTURE))), p('after'));
    const { doc: bounded, leftOut } = boundDocumentTree(tree);
    expect(leftOut).toEqual({ largePictures: 5 });
    expect(bounded.content![0].content).toHaveLength(held);
    expect(bounded.content![1]).toEqual(p('after'));
  });

  test.each([
    ['Base64', `data:image/png;base64,${Buffer.from('abcd').toString('base64')}`, 4],
    ['text of CJK characters, three bytes each', `data:image/svg+xml,<svg>${'\u6f22'.repeat(1000)}</svg>`, 3011],
    ['text with escapes, a byte each', 'data:image/svg+xml,%3Csvg%3E', 5],
  ])('a data URL of %s is measured in the bytes it stands for', (_, src, bytes) => {
    expect(dataUrlSize(src)).toBe(bytes);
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
    ['paragraphs past the bound, each with a style as a browser writes it', `<p style="${'color: rgb(0, 0, 0); '.repeat(18)}">x</p>`.repeat(beyondBound(PARAGRAPH_OF_X)), /^This document is too large to open: it holds [\d,]+ paragraphs and [\d,]+ runs of text, more/],
  ])('%s is refused', { timeout: LARGE_WORK_TIMEOUT_MS }, (_, html, reason) => {
    expect(() => boundDocumentHtml(html)).toThrow(reason);
  });

  test('elements named as the names every object has are counted as any element that makes no node', () => {
    const named = boundDocumentHtml('<p><constructor>a</constructor><tostring>b</tostring></p>').counts;
    expect(named).toEqual(boundDocumentHtml('<p><span>a</span><span>b</span></p>').counts);
  });

  test.each<[string, string, string]>([
    ['a cell spanning a million columns', '<table><tr><td colspan="1000000" rowspan=\'9\'>wide</td></tr></table>', '<table><tr><td colspan="1" rowspan=\'1\'>wide</td></tr></table>'],
    ['a span written with character references', '<table><tr><td colspan="&#49;&#48;&#48;">a</td><td>b</td></tr></table>', '<table><tr><td colspan="1">a</td><td>b</td></tr></table>'],
    ['a span written as a number the editor compares as a million', '<table><tr><td colspan=1e6>a</td></tr><tr><td>b</td><td>c</td></tr></table>', '<table><tr><td colspan=2>a</td></tr><tr><td>b</td><td>c</td></tr></table>'],
  ])('%s is clamped to its table', (_, html, bounded) => {
    expect(boundDocumentHtml(html)).toMatchObject({ html: bounded, leftOut: null, overBudget: null });
  });

  test.each<[string, string]>([
    ['list items the HTML leaves open', `<ul>${'<li>item'.repeat(1000)}</ul>`],
    ['paragraphs the HTML leaves open', '<p>one<p>two'.repeat(1000)],
    ['drawings whose elements close themselves', `<svg>${'<path d="M0 0"/>'.repeat(1000)}</svg>`],
    ['style sheets, scripts and comments, which hold no text for the page', `<style>${'p{}'.repeat(10_000_000)}</style><script>${'<table>'.repeat(200)}</script><!--${'<div>'.repeat(200)}-->`],
    ['a less-than sign in text', 'a < b <3 c'],
  ])('%s open', (_, html) => {
    expect(boundDocumentHtml(html)).toMatchObject({ html, leftOut: null, overBudget: null });
  });

  test('pictures beyond what the window holds are taken out of the HTML and counted', { timeout: LARGE_WORK_TIMEOUT_MS }, () => {
    const held = Math.floor(PAGE_HARD_BOUND / (PIECE_COSTS.pictureBytes * dataUrlSize(THREE_MB_PICTURE) + PIECE_COSTS.picturePixels * 16 * 16));
    const html = `<p>${`<img alt="x" src="${THREE_MB_PICTURE}">`.repeat(held + 5)}<img src="${LYING_GIF}"/></p>`;
    const { html: bounded, leftOut } = boundDocumentHtml(html);
    expect(leftOut).toEqual({ largePictures: 6 });
    expect(bounded).toBe(`<p>${`<img alt="x" src="${THREE_MB_PICTURE}">`.repeat(held)}</p>`);
  });
});

describe('text is judged before anything is built of it, never as more than is read of it', () => {
  const pieces = (counts: PageCounts) => ({ paragraphs: counts.paragraphs, runs: counts.runs, listItems: counts.listItems, cells: counts.cells, pictures: counts.pictures });
  /** Each kind of piece counted before the reading is at most what the reading makes of it. */
  const atMostRead = (before: PageCounts, read: DocNode) => {
    const after = pieces(treeCounts(read));
    for (const [kind, n] of Object.entries(pieces(before))) expect(n, kind).toBeLessThanOrEqual(after[kind as keyof typeof after]);
  };

  test.each<[string, string]>([
    ['a hard-wrapped book', hardWrappedText(2000)],
    ['lines with blanks at their ends, and blank lines of blanks', 'a  \n  b\n   \n\nc\r\n\r\nd'],
  ])('plain text: %s is counted as the passages and lines it is read as', (_, text) => {
    const before = plainTextCounts(text);
    expect(pieces(before)).toEqual(pieces(treeCounts(textToJson(text))));
  });

  test('plain text is refused when what it is read as is more than the window can take', () => {
    const lines = beyondBound(PIECE_COSTS.paragraphs + PIECE_COSTS.runs + 5 * PIECE_COSTS.characters);
    expect(() => boundPlainText('line\n\n'.repeat(lines))).toThrow(new RegExp(`it holds ${count(lines)} paragraphs and ${count(lines)} runs of text`));
  });

  test.each<[string, string]>([
    ['a log in a fenced code block, its pipes, dashes and numbers included', markdownWithLog(300)],
    ['a book of headings, paragraphs, emphasis, lists and tables', bookMarkdown(3000)],
    ['code spans holding pipes and asterisks', 'a `| x | *y*` b\n\n- `1. *z*`\n'],
    ['an indented code block after a blank line', 'text\n\n    - not an item\n    | not | a cell |\n    |---|---|\n'],
    ['lazy lines that only look like items', 'a paragraph\n2. goes on here\n- but this is an item\n'],
    ['emphasis of every kind, links, addresses and tags', '*a* **b** _c_ ~~d~~ [e](f) ![g](h) https://example.com www.example.com <b>i</b>\n'],
    ['thematic breaks and a quotation holding a list', '***\n- - -\n> - item\n> 1. item\n'],
    ['tables in quotations and tables without a delimiter row', '> | a | b |\n> |---|---|\n> | c | d |\n\n| e | f |\n| g | h |\n'],
  ])('Markdown: %s is counted at most as read', (_, markdown) => {
    atMostRead(markdownTextCounts(markdown), markdownToJson(markdown));
  });

  test.each<[string, string, RegExp | null]>([
    ['a table of 1,000 columns and 1,000 rows', `|${' x |'.repeat(1000)}\n|${'---|'.repeat(1000)}\n${`|${' x |'.repeat(1000)}\n`.repeat(999)}`, /it holds 1,000,000 table cells/],
    ['a list of 200,000 items', '- item\n'.repeat(200_000), /it holds 200,000 paragraphs, 200,000 list items and 200,000 runs of text/],
    ['4 MB of emphasis', '*a* '.repeat(1_000_000), /it holds 1,000,001 runs of text/],
    ['a log of 12,600 lines in a code block', markdownWithLog(), null],
    ['a log of 12,600 lines unfenced, each line a list item or a paragraph', markdownWithLog().replace(/```/g, ''), null],
  ])('Markdown: %s', { timeout: LARGE_WORK_TIMEOUT_MS }, (_, markdown, reason) => {
    if (reason) expect(() => boundMarkdownText(markdown)).toThrow(reason);
    else expect(() => boundMarkdownText(markdown)).not.toThrow();
  });

  test.each<[string, string, RegExp | null]>([
    ['1,000 by 1,000 cells', JSON.stringify(doc(cells(1000, 1000)), null, 2), /it holds 1,000,000 table cells/],
    ['a letter, whose text names node types', JSON.stringify(doc(p('"type": "tableCell"'), table(row(cell(p('a')))))), null],
  ])('the own format: %s', (_, text, reason) => {
    if (reason) expect(() => boundFoliraText(text)).toThrow(reason);
    else expect(() => boundFoliraText(text)).not.toThrow();
  });
});
