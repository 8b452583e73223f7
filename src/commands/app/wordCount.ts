import { countWords } from '../../file/conversions/text-counters';
import { removeWhitespace } from '../../file/conversions/whitespace';

export interface TextStatistics {
  words: number;
  characters: number;
  charactersNoSpaces: number;
  lines: number;
}

/** Lengths in UTF-16 code units; the block separators count as characters and lines. */
export function textStatistics(text: string): TextStatistics {
  return {
    words: countWords(text),
    characters: text.length,
    charactersNoSpaces: removeWhitespace(text).length,
    lines: text.split('\n').length,
  };
}

export function wordCountMessage({ words, characters, charactersNoSpaces, lines }: TextStatistics): string {
  const n = (value: number) => value.toLocaleString();
  return [`Words: ${n(words)}`, `Characters: ${n(characters)}`, `Characters (no spaces): ${n(charactersNoSpaces)}`, `Lines: ${n(lines)}`].join('\n');
}
