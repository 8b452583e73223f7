import { describe, expect, test } from 'vitest';
import { decodeText, WINDOWS_1252 } from './text-encoding';

const bytes = (...values: number[]) => Uint8Array.from(values);

describe('decodeText', () => {
  test.each([
    ['empty bytes are UTF-8', bytes(), '', null],
    ['UTF-8, its byte-order mark kept', bytes(0xef, 0xbb, 0xbf, 0x43, 0xc3, 0xa9), '\uFEFFC\u00e9', null],
    ['one byte that is no UTF-8 makes the whole file Windows-1252', bytes(0xc3, 0xa9, 0x20, 0xe9), '\u00c3\u00a9 \u00e9', 'windows1252'],
    ['UTF-16 LE, its mark taken off', bytes(0xff, 0xfe, 0x41, 0x00, 0x2d, 0x4e), 'A\u4e2d', 'utf16le'],
    ['UTF-16 BE, its mark taken off', bytes(0xfe, 0xff, 0x00, 0x41, 0x4e, 0x2d), 'A\u4e2d', 'utf16be'],
    ['UTF-16 cut in the middle of a character ends in a replacement character', bytes(0xff, 0xfe, 0x41, 0x00, 0x42), 'A\uFFFD', 'utf16le'],
  ])('%s', (_, input, text, encoding) => expect(decodeText(input)).toEqual({ text, encoding }));
});

describe('Windows-1252', () => {
  test('0x80 to 0x9F are its own characters, and the five bytes it leaves free stay control characters', () => {
    const high = Array.from({ length: 32 }, (_, i) => 0x80 + i);
    expect(WINDOWS_1252.decode(Uint8Array.from(high))).toBe(
      '\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F' +
        '\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178',
    );
  });

  test('every other byte is the character of its number, in a text longer than one piece of the decoding', () => {
    const all = Array.from({ length: 256 }, (_, i) => i).filter((i) => i < 0x80 || i >= 0xa0);
    const long = Uint8Array.from({ length: 20000 }, (_, i) => all[i % all.length]);
    const expected = Array.from(long, (byte) => String.fromCharCode(byte)).join('');
    expect(WINDOWS_1252.decode(long)).toBe(expected);
    const mixed = Uint8Array.from([...long, 0x80]);
    expect(WINDOWS_1252.decode(mixed)).toBe(`${expected}\u20AC`);
  });
});
