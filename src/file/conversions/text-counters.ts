import { removeWhitespace, splitAtWhitespace, trimWhitespace } from './whitespace';

/** Words are the pieces between runs of white space; punctuation never separates them. */
export function countWords(text: string): number {
  const trimmed = trimWhitespace(text);
  return trimmed === '' ? 0 : splitAtWhitespace(trimmed).length;
}

/** Characters that are not white space, in UTF-16 code units. */
export function countChars(text: string): number {
  return removeWhitespace(text).length;
}
