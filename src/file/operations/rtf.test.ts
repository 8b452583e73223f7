import { describe, expect, test } from 'vitest';
import { stripRtf } from './rtf';

describe('stripRtf', () => {
  test.each([
    ['control words and braces go', '{\\rtf1\\ansi\\deff0 {\\b Bold} text\\par\n}', 'Bold text\n'],
    ['hyphenated and numbered control words', '\\li-360\\fi720 indented', 'indented'],
    ['a hexadecimal escape keeps its letter', "caf\\'e9 and na\\'EFve", 'café and naïve'],
    ['the code page decides the hexadecimal escapes', "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", 'При'],
    ['a Unicode escape replaces its fallback character', 'price \\u8364? 5', 'price € 5'],
    ['a negative Unicode escape', 'x\\u-3913?y', 'x\uF0B7y'],
    ['a Unicode escape whose fallback is a hexadecimal escape', "\\u233\\'e9t\\u233\\'e9", 'été'],
    ['escaped braces around a lower-case word leave a backslash', '\\{word\\}', '\\'],
    ['an escaped backslash stays', 'a\\\\ b', 'a\\\\ b'],
    ['the non-breaking-space symbol stays', 'a\\~b', 'a\\~b'],
    ['a starred destination with an upper-case word stays as text', '{\\*\\generator Riched20 10.0}', '\\*Riched20 10.0'],
    ['a starred destination of lower-case words goes', '{\\*\\foo bar}', ''],
    ['line breaks of the file stay', 'one\\par\r\ntwo', 'one\r\ntwo'],
  ])('%s', (_, rtf, text) => expect(stripRtf(rtf)).toBe(text));
});
