/**
 * A page break at the end of the document, followed by nothing or by empty paragraphs only, starts no page: the
 * window shows none after it. A stylesheet cannot tell an empty paragraph from the ones after it without nesting
 * `:has()`, which it may not, so the rule is written from the page before each print.
 */
import { writeStyleElement } from './printPageRule';

const STYLE_ID = 'folira-print-break-tail';
const PAGE = '.editor-host .ProseMirror';

/** A paragraph with nothing in it but the break the editor keeps in an empty block. */
function isEmptyParagraph(element: Element): boolean {
  return element.tagName === 'P' && element.childNodes.length === 1 && element.firstElementChild?.classList.contains('ProseMirror-trailingBreak') === true;
}

/** The print rule for the document page's last blocks, or an empty text when it does not end in a page break. */
export function printBreakTailRuleText(page: Element | null): string {
  if (!page) return '';
  const blocks = [...page.children];
  let empties = 0;
  while (empties < blocks.length && isEmptyParagraph(blocks[blocks.length - 1 - empties])) empties++;
  const last = blocks[blocks.length - 1 - empties];
  if (!last?.classList.contains('folira-page-break')) return '';
  const rules = [`${PAGE} > .folira-page-break:nth-last-child(${empties + 1}) { break-after: auto !important; page-break-after: auto !important; }`];
  if (empties > 0) rules.push(`${PAGE} > :nth-last-child(-n + ${empties}) { display: none !important; }`);
  return `@media print { ${rules.join(' ')} }`;
}

/** Writes the rule for the document page as it stands, replacing the previous one. */
export function writePrintBreakTailRule(doc: Document = document): void {
  writeStyleElement(doc, STYLE_ID, printBreakTailRuleText(doc.querySelector(PAGE)));
}
