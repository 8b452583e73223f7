// What this program writes, it opens: a document the page holds, saved as a Word file, opens again.
import { expect, test } from 'vitest';
import { boundDocumentTree, PAGE_BUDGET, pageCost, treeCounts } from './bounds';
import type { DocNode } from './document-tree';
import { readDocx } from './docx-import';
import { writeDocx } from './docx-export';
import { br, cell, code, doc, h, hr, htmlBlock, htmlInline, li, link, p, pageBreak, row, t, table, ul } from '../testing/tree-builders';
import { LARGE_WORK_TIMEOUT_MS } from '../../testing/timeouts';

/**
 * A long document of every kind of piece: some 20,000 paragraphs of one run, 4,000 list items, tables of 2,000
 * cells, links, lines of code and of HTML source, rules and headings, which the page holds together.
 */
function longDocument(paragraphs: number): DocNode {
  const words = (i: number) => `the letter ${i} was written in a quiet room`;
  const blocks: DocNode[] = [];
  for (let i = 0; i < paragraphs; i++) blocks.push(i % 500 === 0 ? h(1 + (i % 3), words(i)) : p(words(i)));
  blocks.push(ul(...Array.from({ length: 4000 }, (_, i) => li(p(t(words(i)), t(' here', link('https://example.com')))))));
  const cells = (i: number) => Array.from({ length: 4 }, () => cell(p(words(i))));
  for (let i = 0; i < 20; i++) blocks.push(table(...Array.from({ length: 25 }, () => row(...cells(i)))), hr);
  blocks.push(code(Array.from({ length: 200 }, (_, i) => `line ${i}`).join('\n')));
  blocks.push(htmlBlock(Array.from({ length: 200 }, (_, i) => `<div>line ${i}</div>`).join('\n')));
  blocks.push(...Array.from({ length: 1000 }, (_, i) => p(t(words(i)), htmlInline('<br>'), htmlInline('<!--\nnote\n-->'))));
  return doc(...blocks);
}

test('a document the page holds, written as a Word file, opens again', { timeout: 300_000 }, async () => {
  const tree = longDocument(20_000);
  expect(boundDocumentTree(structuredClone(tree)).overBudget).toBeNull();
  const written = await writeDocx({ getJSON: () => tree });
  const { html, leftOut } = await readDocx(written);
  expect(leftOut).toBeNull();
  expect(html).toContain('the letter 19999 was written in a quiet room');
});

const many = (n: number, piece: (i: number) => DocNode) => Array.from({ length: n }, (_, i) => piece(i));
const lines = (n: number, line: (i: number) => string) => many(n, (i) => ({ type: 'text', text: line(i) })).map((node) => node.text).join('\n');

/**
 * The most `n` for which `make(n)` takes at most this share of what the window is made to hold, found by halving.
 * A Word file costs its reader several times what its document costs the window.
 */
function mostWithin(share: number, make: (n: number) => DocNode): number {
  const fits = (n: number) => pageCost(treeCounts(make(n))) <= PAGE_BUDGET * share;
  let holds = 0;
  let refuses = 1;
  while (fits(refuses)) [holds, refuses] = [refuses, refuses * 2];
  while (refuses - holds > 1) {
    const middle = Math.floor((holds + refuses) / 2);
    if (fits(middle)) holds = middle;
    else refuses = middle;
  }
  return holds;
}

/** Word writes each line of code or of HTML source as a paragraph of its own, which costs its reader far more than the line costs the window. */
const LINES_SHARE = 1 / 64;

test.each<[string, (n: number) => DocNode, number]>([
  ['paragraphs of one run', (n) => doc(...many(n, (i) => p(`paragraph ${i}`))), 1 / 4],
  ['list items of a word and a link', (n) => doc(ul(...many(n, (i) => li(p(t(`item ${i} `), t('here', link('https://example.com'))))))), 1 / 4],
  ['table cells', (n) => doc(table(...many(Math.ceil(n / 4), (i) => row(...many(4, () => cell(p(`cell ${i}`))))))), 1 / 4],
  ['lines of code', (n) => doc(code(lines(n, (i) => `line ${i}`))), LINES_SHARE],
  ['lines of HTML source', (n) => doc(htmlBlock(lines(n, (i) => `<div>line ${i}</div>`))), LINES_SHARE],
  ['comments of HTML over three lines', (n) => doc(...many(n, () => p(t('a'), htmlInline('<!--\nnote\n-->'), t('b')))), 1 / 4],
  ['rules and page breaks', (n) => doc(...many(n, (i) => (i % 2 ? hr : pageBreak))), 1 / 4],
  ['line breaks', (n) => doc({ type: 'paragraph', content: many(n, (i) => (i % 2 ? br : t(`line ${i}`))) }), 1 / 4],
  ['characters of ampersands and angle brackets', (n) => doc(...many(n, () => p('<&>'.repeat(700)))), 1 / 4],
])('%s: a share of what the window is made to hold, written as a Word file, open again', { timeout: LARGE_WORK_TIMEOUT_MS }, async (_, make, share) => {
  const tree = make(mostWithin(share, make));
  const { leftOut } = await readDocx(await writeDocx({ getJSON: () => tree }));
  expect(leftOut).toBeNull();
});
