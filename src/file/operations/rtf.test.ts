import { describe, expect, test } from 'vitest';
import { textToJson } from '../conversions';
import { stripRtf } from './rtf';

const WORDPAD = [
  '{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}',
  '{\\colortbl ;\\red255\\green0\\blue0;}',
  '{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 ',
  '\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Hello {\\b bold} world\\par',
  'Second \\cf1 paragraph\\par',
  '}',
].join('\r\n');

describe('stripRtf', () => {
  test.each([
    ['tables, generator and formatting leave only the text', WORDPAD, 'Hello bold world\n\nSecond paragraph\n\n'],
    ['a hexadecimal escape keeps its letter', "{\\rtf1 caf\\'e9 and na\\'EFve}", 'café and naïve'],
    ['the code page decides the hexadecimal escapes', "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", 'При'],
    ['double-byte code pages decode byte pairs', "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}", 'あ'],
    ['a Unicode escape replaces its fallback character', '{\\rtf1 price \\u8364? 5}', 'price € 5'],
    ['a negative Unicode escape', '{\\rtf1 x\\u-3913?y}', 'x\uF0B7y'],
    ['a fallback written as a hexadecimal escape', "{\\rtf1 \\u233\\'e9t\\u233\\'e9}", 'été'],
    ['\\uc2 skips two fallback characters, \\uc0 none', '{\\rtf1\\uc2 a\\u8364EUb{\\uc0 \\u8364 c}}', 'a€b€c'],
    ['escaped braces and backslashes are text', '{\\rtf1 \\{word\\} a\\\\b}', '{word} a\\b'],
    ['control symbols', '{\\rtf1 a\\~b\\-c\\_d}', 'a\u00A0bc\u2011d'],
    ['line breaks and tabs', '{\\rtf1 one\\line two\\tab three}', 'one\ntwo\tthree'],
    ['line ends of the file are not text', '{\\rtf1 con\r\ntinued}', 'continued'],
    ['a field keeps its result, not its instruction', '{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK "https://e.org"}{\\fldrslt the site}}.}', 'see the site.'],
    ['pictures are skipped', '{\\rtf1 a{\\pict\\pngblip 89504e47}b}', 'ab'],
    ['binary data is skipped', '{\\rtf1 a{\\*\\blob\\bin4 {}\\x}b}', 'ab'],
    ['table cells and rows', '{\\rtf1 \\trowd A\\cell B\\cell\\row C\\cell D\\cell\\row}', 'A\tB\t\nC\tD\t\n'],
    ['typographic symbols', '{\\rtf1 \\ldblquote q\\rdblquote\\emdash x}', '\u201Cq\u201D\u2014x'],
    ['unbalanced closing braces do not fail', '{\\rtf1 a}}b', 'ab'],
    ['a file that is not RTF comes back unchanged', 'plain {text} \\par here', 'plain {text} \\par here'],
  ])('%s', (_, rtf, text) => expect(stripRtf(rtf)).toBe(text));

  test('paragraphs become paragraphs of the document, line breaks hard breaks', () => {
    expect(textToJson(stripRtf('{\\rtf1 first\\line line\\par\\par second\\par}'))).toEqual({
      type: 'doc',
      content: [
        { type: 'paragraph', content: [{ type: 'text', text: 'first' }, { type: 'hardBreak' }, { type: 'text', text: 'line' }] },
        { type: 'paragraph', content: [{ type: 'text', text: 'second' }] },
      ],
    });
  });
});
