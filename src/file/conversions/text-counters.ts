import { WHITESPACE_CHARS } from './whitespace';

// One pass over the text with a table lookup: counting runs at every load and after every edit.
const LAST_WHITESPACE = Math.max(...WHITESPACE_CHARS.map((c) => c.charCodeAt(0)));
const IS_WHITESPACE = new Uint8Array(LAST_WHITESPACE + 1);
for (const c of WHITESPACE_CHARS) IS_WHITESPACE[c.charCodeAt(0)] = 1;

const isWhitespace = (code: number) => code <= LAST_WHITESPACE && IS_WHITESPACE[code] === 1;

/** Words are the pieces between runs of white space; punctuation never separates them. */
export function countWords(text: string): number {
  let words = 0;
  let inWord = false;
  for (let i = 0; i < text.length; i++) {
    const space = isWhitespace(text.charCodeAt(i));
    if (!space && !inWord) words += 1;
    inWord = !space;
  }
  return words;
}

/** Characters that are not white space, in UTF-16 code units. */
export function countChars(text: string): number {
  let chars = 0;
  for (let i = 0; i < text.length; i++) if (!isWhitespace(text.charCodeAt(i))) chars += 1;
  return chars;
}
