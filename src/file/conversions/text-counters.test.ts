import { describe, expect, test } from 'vitest';
import { countChars, countWords } from './text-counters';
import { WHITESPACE_CHARS } from './whitespace';

describe('countWords', () => {
  test.each([
    ['', 0],
    [' \t\n ', 0],
    ['two words\nthird', 3],
    ['no\u00A0break', 2],
    ['well-known \u2014 word\u2014joined', 3],
    ['  padded  ', 1],
    ['\uFEFFbom\u3000ideographic\u2028line\u205Fmath', 4],
    ['zero\u200Bwidth', 1],
  ])('%j -> %d', (text, count) => expect(countWords(text)).toBe(count));

  test('every one of the 25 white-space characters separates words, and nothing else does', () => {
    expect(WHITESPACE_CHARS).toHaveLength(25);
    for (const ws of WHITESPACE_CHARS) expect(countWords(`a${ws}b`)).toBe(2);
    for (const other of ['\u0085', '\u180E', '\u200B', '-', '.']) expect(countWords(`a${other}b`)).toBe(1);
  });
});

describe('countChars', () => {
  test.each([
    ['a b', 2],
    ['\u{1F600}', 2],
    ['', 0],
    [WHITESPACE_CHARS.join(''), 0],
    ['x\u00A0y\u3000z', 3],
  ])('%j -> %d', (text, count) => expect(countChars(text)).toBe(count));
});
