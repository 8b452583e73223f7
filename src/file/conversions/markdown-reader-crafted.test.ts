// Markdown crafted to nest past what any writer nests: the reader reads it in time linear in its size
// and hands the page nothing deeper than the page judges.
import { describe, expect, test } from 'vitest';
import { boundDocumentTree, DOCUMENT_LIMITS, TooLargeToOpen } from './bounds';
import { markdownToJson } from './markdown';
import { bareLink, doc, link, p, quote, t } from '../testing/tree-builders';


describe('emphasis nested in itself is that emphasis once', () => {
  test.each([
    ['bold in bold', '**__bold__**', doc(p(t('bold', 'bold')))],
    ['italic in bold in italic', '*a **b *c* d** e*', doc(p(t('a ', 'italic'), t('b c d', 'bold', 'italic'), t(' e', 'italic')))],
    ['a link inside bold inside bold', '**a **[b](https://e.org)** c**', doc(p(t('a ', 'bold'), t('b', link('https://e.org'), 'bold'), t(' c', 'bold')))],
    ['bold nested 100,000 deep, one sign after another (400 KB)', `${'**'.repeat(100_000)}a${'**'.repeat(100_000)}`, doc(p(`${'*'.repeat(200_000)}a${'*'.repeat(200_000)}`))],
    ['bold nested 100,000 deep, a word between', `${'**a '.repeat(100_000)}b${' c**'.repeat(100_000)}`, doc(p(t(`${'a '.repeat(100_000)}b${' c'.repeat(100_000)}`, 'bold')))],
  ])('%s', (_, markdown, tree) => expect(markdownToJson(markdown)).toEqual(tree));

  test('a run of up to 32 signs still marks, a longer one is text', () => {
    expect(markdownToJson(`${'*'.repeat(32)}a${'*'.repeat(32)}`)).toEqual(doc(p(t('a', 'bold'))));
    expect(markdownToJson(`x ${'~'.repeat(33)}a${'~'.repeat(33)}`)).toEqual(doc(p(`x ${'~'.repeat(33)}a${'~'.repeat(33)}`)));
    expect(markdownToJson(`x ${'_'.repeat(40)}a${'_'.repeat(40)}`)).toEqual(doc(p(`x ${'_'.repeat(40)}a${'_'.repeat(40)}`)));
  });
});

describe('blocks nested past what the page shows are judged, not cut', () => {
  const nested = (depth: number) => `${'>'.repeat(depth)} words`;
  const quoted = (depth: number) => {
    let node = p('words');
    for (let i = 0; i < depth; i++) node = quote(node);
    return doc(node);
  };

  test('quotations as deep as the page shows keep their words', () => {
    const depth = DOCUMENT_LIMITS.blockDepth - 1;
    expect(markdownToJson(nested(depth))).toEqual(quoted(depth));
    expect(() => boundDocumentTree(markdownToJson(nested(depth)))).not.toThrow();
  });

  test.each([DOCUMENT_LIMITS.blockDepth, 100_000])('quotations nested %i deep are refused', (depth) => {
    expect(() => boundDocumentTree(markdownToJson(nested(depth)))).toThrow(TooLargeToOpen);
  });

  test('lists nested 100,000 deep are refused', () => {
    expect(() => boundDocumentTree(markdownToJson(`${'- '.repeat(100_000)}a`))).toThrow(/it nests lists [\d,]+ deep/);
  });
});

describe('a paragraph of thousands of addresses', () => {
  test.each([
    ['with a scheme', (i: number) => `https://e.org/${i}`, (i: number) => `https://e.org/${i}`],
    ['of mail', (i: number) => `m${i}@e.org`, (i: number) => `mailto:m${i}@e.org`],
  ])('%s links each, also across the windows the finder reads', (_, address, href) => {
    const count = 3000;
    const tree = markdownToJson(Array.from({ length: count }, (_, i) => `${address(i)} and`).join(' '));
    const links = tree.content![0].content!.filter((node) => node.marks?.some((mark) => mark.type === 'link'));
    expect(links.length).toBe(count);
    expect(links.every((node, i) => node.text === address(i) && node.marks![0].attrs!.href === href(i))).toBe(true);
  });
});

describe('a bare address ends where GitHub ends it', () => {
  test.each([
    ['at a full stop that ends the sentence', 'see https://e.org/a.', 'https://e.org/a', '.'],
    ['at a closing parenthesis it did not open', '(see https://e.org/a)', 'https://e.org/a', ')'],
    ['after a closing parenthesis it opened', 'see https://e.org/a_(b)', 'https://e.org/a_(b)', ''],
    ['at a "<"', 'see https://e.org/a<b', 'https://e.org/a', '<b'],
    ['after the address, in any case of its scheme', 'see HTTPS://e.org/A?x=1&y=2#z', 'HTTPS://e.org/A?x=1&y=2#z', ''],
  ])('%s', (_, markdown, address, after) => {
    const [, linked, rest] = markdownToJson(markdown).content![0].content!;
    expect(linked).toEqual(t(address, bareLink(address)));
    expect(rest?.text ?? '').toBe(after);
  });

  test('a scheme the window does not open is text', () => {
    expect(markdownToJson('see abcd://e.org')).toEqual(doc(p('see abcd://e.org')));
  });
});
