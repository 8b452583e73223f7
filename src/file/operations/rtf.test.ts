import { describe, expect, test } from 'vitest';
import { textToJson } from '../conversions';
import { readRtfText as readRtfBytes } from './rtf';
import { TooLargeToOpen } from '../conversions/bounds';
import { LARGE_WORK_TIMEOUT_MS } from '../../testing/timeouts';

/** RTF as its file holds it: one byte for each character of the text here. */
const readRtfText = (rtf: string) => readRtfBytes(Uint8Array.from(rtf, (c) => c.charCodeAt(0)));

const WORDPAD = [
  '{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}',
  '{\\colortbl ;\\red255\\green0\\blue0;}',
  '{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 ',
  '\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Hello {\\b bold} world\\par',
  'Second \\cf1 paragraph\\par',
  '}',
].join('\r\n');

describe('readRtfText', () => {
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
    ['table cells and rows', '{\\rtf1 \\trowd A\\cell B\\cell\\row C\\cell D\\cell\\row}', 'A\tB\nC\tD\n'],
    ['an empty cell keeps its place; the paragraphs of a cell stay on its line', '{\\rtf1 \\pard\\intbl A\\cell\\cell B1\\par B2\\cell\\row}', 'A\t\tB1 B2\n'],
    [
      'a table stands apart from the text before and after it',
      '{\\rtf1 Before\\par\\trowd\\pard\\intbl A\\cell B\\cell\\row\\pard After\\par}',
      'Before\n\nA\tB\n\nAfter\n\n',
    ],
    // As Word writes them: cells and rows of their own, each followed by what a reader without them shows.
    [
      'a nested table shows its cells, not the fallback for readers without them',
      '{\\rtf1 \\pard\\intbl\\itap2 Coronararterie\\nestcell{\\nonesttables\r\n\\par }Calcium-Score\\nestcell{\\nonesttables\r\n\\par }' +
        '{\\*\\nesttableprops\\trowd\\cellx100\\nestrow}{\\nonesttables\r\n\\par }' +
        '\\pard\\intbl\\itap2 RCA\\nestcell 0\\nestcell{\\*\\nesttableprops\\trowd\\nestrow}{\\nonesttables\\par }' +
        '\\pard\\intbl\\itap1 \\cell Note\\cell\\trowd\\row\\pard After\\par}',
      'Coronararterie\tCalcium-Score\nRCA\t0\n\tNote\n\nAfter\n\n',
    ],
    ['a field instruction after a line break of the file', '{\\rtf1 {\\field{\r\n\\*\\fldinst HYPERLINK "duckduckgo.com/"}{\\fldrslt Search}}}', 'Search'],
    ['an instruction without \\* after a line break', '{\\rtf1 {\\field{\n\\fldinst HYPERLINK "duckduckgo.com/"}{\\fldrslt Search}}}', 'Search'],
    ['8-bit text is in the code page', "{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8 caf\\'e9}", 'При caf\u0439'],
    ['a double-byte character of an escaped lead byte and a plain second byte', "{\\rtf1\\ansi\\ansicpg932 \\'82\xa0}", 'あ'],
    ['typographic symbols', '{\\rtf1 \\ldblquote q\\rdblquote\\emdash x}', '\u201Cq\u201D\u2014x'],
    ['nothing after the closing brace of the document is read', '{\\rtf1 a}}b{\\rtf1 c}', 'a'],
    ['a document without its closing brace is read to its end', '{\\rtf1 a{\\b b', 'ab'],
    ['a byte-order mark before the document', '\xef\xbb\xbf{\\rtf1 a\\par}', 'a\n\n'],
    ['a file that is not RTF comes back unchanged', 'plain {text} \\par here', 'plain {text} \\par here'],
  ])('%s', (_, rtf, text) => expect(readRtfText(rtf).text).toBe(text));

  test.each([
    ['hidden text stays hidden', '{\\rtf1 Seen {\\v secret }seen.}', 'Seen seen.', 0, 1],
    ['\\v0 and \\plain end it; each run counts once', '{\\rtf1 a\\v b\\v0 c\\v d {e} f\\plain  g}', 'ac g', 0, 2],
    ['escapes inside hidden text stay hidden too', "{\\rtf1 x{\\v caf\\'e9 \\u8364? \\emdash}y}", 'xy', 0, 1],
    ['a paragraph ends where its text is hidden', '{\\rtf1 a{\\v b\\par c}d\\par}', 'a\n\nd\n\n', 0, 1],
    // As Word writes them: the number is a control word, and the note a group of its own.
    [
      'a footnote follows the text, its number where it was',
      '{\\rtf1 Before{\\cs15\\super \\chftn {\\footnote \\pard\\plain {\\cs15\\super \\chftn } The note.\\par}} after.\\par}',
      'Before[1] after.\n\n\n\n[1] The note.',
      1,
      0,
    ],
    // As LibreOffice and pandoc write them: marked as a destination a reader may skip.
    [
      'footnotes marked \\* are numbered in order',
      '{\\rtf1 A{\\super\\chftn}{\\*\\footnote\\chftn\\~\\plain\\pard one} B{\\super\\chftn}{\\*\\footnote\\ftnalt\\chftn\\tab two\\par more}.}',
      'A[1] B[2].\n\n[1] one\n\n[2] two\n\nmore',
      2,
      0,
    ],
    ['a footnote inside a skipped group stays out', '{\\rtf1 {\\header {\\footnote no}}text}', 'text', 0, 0],
    ['other destinations marked \\* stay out', '{\\rtf1 a{\\*\\ftnsep\\chftnsep}{\\*\\unknown words}b}', 'ab', 0, 0],
  ])('%s', (_, rtf, text, footnotes, hiddenPassages) => {
    expect(readRtfText(rtf)).toEqual({ text, footnotes, hiddenPassages });
  });

  test('paragraphs become paragraphs of the document, line breaks hard breaks', () => {
    expect(textToJson(readRtfText('{\\rtf1 first\\line line\\par\\par second\\par}').text)).toEqual({
      type: 'doc',
      content: [
        { type: 'paragraph', content: [{ type: 'text', text: 'first' }, { type: 'hardBreak' }, { type: 'text', text: 'line' }] },
        { type: 'paragraph', content: [{ type: 'text', text: 'second' }] },
      ],
    });
  });
});

describe('an RTF file of more text than any document opens with', () => {
  test('is refused as it is read, before its text is built', { timeout: LARGE_WORK_TIMEOUT_MS }, () => {
    const text = 80_000_000;
    const head = Uint8Array.from('{\\rtf1 ', (c) => c.charCodeAt(0));
    const bytes = new Uint8Array(head.length + text + 1).fill(0x61);
    bytes.set(head);
    bytes[bytes.length - 1] = 0x7d;
    expect(() => readRtfBytes(bytes)).toThrow(TooLargeToOpen);
  });
});
