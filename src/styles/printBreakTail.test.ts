import { describe, expect, it } from 'vitest';
import { printBreakTailRuleText } from './printBreakTail';

const BREAK = '<div class="folira-page-break"></div>';
const EMPTY = '<p><br class="ProseMirror-trailingBreak"></p>';
const TEXT = '<p>words</p>';
const LINE_BREAK_ONLY = '<p><br></p>';

function page(html: string): Element {
  const element = document.createElement('div');
  element.innerHTML = html;
  return element;
}

describe('printBreakTailRuleText', () => {
  it.each<[string, string, string[]]>([
    ['a break at the very end', TEXT + BREAK, ['.folira-page-break:nth-last-child(1) { break-after: auto']],
    ['a break and two empty paragraphs', TEXT + BREAK + EMPTY + EMPTY, ['.folira-page-break:nth-last-child(3) {', ':nth-last-child(-n + 2) { display: none']],
    ['two breaks, the empty paragraph between them and one after', TEXT + BREAK + EMPTY + BREAK + EMPTY, ['.folira-page-break:nth-last-child(2) {', ':nth-last-child(-n + 1) {']],
  ])('%s: the last break starts no page, and what follows it prints nothing', (_, html, parts) => {
    const rule = printBreakTailRuleText(page(html));
    for (const part of parts) expect(rule).toContain(part);
    expect(rule.startsWith('@media print {')).toBe(true);
  });

  it.each<[string, string]>([
    ['text after the last break', TEXT + BREAK + TEXT],
    ['text after the empty paragraphs', BREAK + EMPTY + TEXT + EMPTY],
    ['a paragraph of one line break, which the window shows', TEXT + BREAK + LINE_BREAK_ONLY],
    ['no break', TEXT + EMPTY],
    ['an empty page', ''],
  ])('%s: no rule', (_, html) => {
    expect(printBreakTailRuleText(page(html))).toBe('');
  });

  it('no page at all: no rule', () => {
    expect(printBreakTailRuleText(null)).toBe('');
  });
});
