// What this program writes, it opens: a document the page holds, saved as a Word file, opens again.
import { expect, test } from 'vitest';
import { boundDocumentTree, TooLargeToOpen } from './bounds';
import type { DocNode } from './document-tree';
import { readDocx } from './docx-import';
import { writeDocx } from './docx-export';
import { cell, code, doc, h, hr, li, link, p, row, t, table, ul } from '../testing/tree-builders';

/**
 * A document of every kind of piece near the page's limits: some 24,000 paragraphs of one run, 4,000 list items,
 * tables of 2,000 cells, links, lines of code, rules and headings, which the page holds together.
 */
function documentNearTheLimits(paragraphs: number): DocNode {
  const words = (i: number) => `the letter ${i} was written in a quiet room`;
  const blocks: DocNode[] = [];
  for (let i = 0; i < paragraphs; i++) blocks.push(i % 500 === 0 ? h(1 + (i % 3), words(i)) : p(words(i)));
  blocks.push(ul(...Array.from({ length: 4000 }, (_, i) => li(p(t(words(i)), t(' here', link('https://example.com')))))));
  const cells = (i: number) => Array.from({ length: 4 }, () => cell(p(words(i))));
  for (let i = 0; i < 20; i++) blocks.push(table(...Array.from({ length: 25 }, () => row(...cells(i)))), hr);
  blocks.push(code(Array.from({ length: 200 }, (_, i) => `line ${i}`).join('\n')));
  return doc(...blocks);
}

test('a document the page holds, written as a Word file, opens again', { timeout: 300_000 }, async () => {
  const tree = documentNearTheLimits(24_000);
  expect(() => boundDocumentTree(structuredClone(tree))).not.toThrow();
  // Somewhat more of it is more than the page holds: the document stands near the limits.
  expect(() => boundDocumentTree(documentNearTheLimits(28_000))).toThrow(TooLargeToOpen);
  const written = await writeDocx({ getJSON: () => tree });
  const { html, leftOut } = await readDocx(written);
  expect(leftOut).toBeNull();
  expect(html).toContain('the letter 23999 was written in a quiet room');
});
