import { splitAtWhitespace, trimWhitespace } from '../conversions/whitespace';

/** The words of a text, split at the white-space set. */
export function wordsOf(text: string): string[] {
  const trimmed = trimWhitespace(text);
  return trimmed === '' ? [] : splitAtWhitespace(trimmed);
}

/**
 * Words of `expected` that do not occur in `actual`, compared with all white
 * space removed. Note reference marks such as [1], which the reader puts
 * between a word and its punctuation, are not words of the file.
 */
export function missingWords(expected: string[], actual: string): string[] {
  const haystack = actual.replace(/\s+/g, '').replace(/\[\d+\]/g, '');
  return [...new Set(expected)].filter((word) => !haystack.includes(word));
}

/** Visible text of HTML, each element's text separated by a blank. */
export function htmlText(html: string): string {
  const body = new DOMParser().parseFromString(html, 'text/html').body;
  const texts: string[] = [];
  const walker = body.ownerDocument.createTreeWalker(body, NodeFilter.SHOW_TEXT);
  while (walker.nextNode()) texts.push(walker.currentNode.nodeValue ?? '');
  return texts.join(' ');
}
