/// <reference types="node" />
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { sharedCorpus } from '../../../tests/fixtures/shared-corpora.mjs';
import { EXTERNAL_TOOL_TIMEOUT_MS, libreOfficeConvert, makeTempDir, pandoc, removeTempDir } from '../testing/external-tools';
import { readRtfText } from './rtf';

const FIXTURES = join(dirname(fileURLToPath(import.meta.url)), '../fixtures');
const CORPUS = sharedCorpus('rtf');
const files: Record<string, Uint8Array> = {};
let dir: string | undefined;

beforeAll(async () => {
  dir = makeTempDir('real-rtf');
  const fodt = readFileSync(join(FIXTURES, 'sample-for-libreoffice.fodt'), 'utf8')
    .replace('{{PICTURE_PNG_BASE64}}', readFileSync(join(FIXTURES, 'picture.png')).toString('base64'))
    .replace('Attendance', 'Attendance at the café €')
    .replace('</office:automatic-styles>', '<style:style style:name="Hidden" style:family="text"><style:text-properties text:display="none"/></style:style></office:automatic-styles>')
    .replace(
      ' met in the ',
      ' met<text:note text:id="n1" text:note-class="footnote"><text:note-citation>1</text:note-citation>' +
        '<text:note-body><text:p>On the first Tuesday.</text:p></text:note-body></text:note>' +
        '<text:span text:style-name="Hidden"> behind closed doors</text:span> in the ',
    );
  writeFileSync(join(dir, 'garden.fodt'), fodt);
  await Promise.all([
    libreOfficeConvert(join(dir, 'garden.fodt'), 'rtf', dir),
    pandoc(['-s', '-t', 'rtf', join(FIXTURES, 'sample-for-pandoc.md'), '-o', join(dir, 'harbour.rtf')], dir),
  ]);
  files['LibreOffice Writer'] = readFileSync(join(dir, 'garden.rtf'));
  files.pandoc = readFileSync(join(dir, 'harbour.rtf'));
}, EXTERNAL_TOOL_TIMEOUT_MS);
afterAll(() => removeTempDir(dir));

describe.each([
  ['LibreOffice Writer', ['Garden Society Minutes', 'Attendance at the café €', 'society website', 'Tulip bulbs', 'Water the seedlings', 'Lavender', 'Dahlia', 'Adjourned after the page break.']],
  ['pandoc', ['Quarterly Harbour Report', 'port authority', 'Container ships', 'Log the arrivals', 'Aurora', 'Boreas', 'Closing remarks after the page break.']],
])('an RTF file written by %s', (writer, phrases) => {
  test('gives its words without control words, tables of fonts or colours', () => {
    const text = readRtfText(files[writer]).text;
    for (const phrase of phrases) expect(text).toContain(phrase);
    expect(text).not.toMatch(/\\[a-z]|[{}]|Liberation|Times New Roman|Courier|;;/);
  });
});

test('an RTF file written by LibreOffice Writer keeps its hidden text hidden and its footnote after the text', () => {
  const { text, footnotes, hiddenPassages } = readRtfText(files['LibreOffice Writer']);
  expect(text).toContain('The committee met[1] in the orangery');
  expect(text).not.toContain('behind closed doors');
  expect(text.trimEnd().endsWith('[1] On the first Tuesday.')).toBe(true);
  expect([footnotes, hiddenPassages]).toEqual([1, 1]);
});

describe('RTF files written by others', () => {
  const read = (name: string) => readRtfText(readFileSync(join(CORPUS, name))).text;

  test('a nested table written by Word: its cells apart, a line per row, without the fallback for readers without nested tables', () => {
    const text = read('striprtf/nested_table.rtf');
    expect(text).toContain('Coronararterie\tCalcium-Score\nRCA\t0 \nLM\t0  \nLAD/RIVA\t0  \nCX\t0 \nGesamt Calcium-Score\t0');
    expect(text).toContain('Coronararterie\tführender Befund\nRCA\tkeine Stenose');
    expect(text).toContain('Mehrere pulmonale Noduli, 4 mm messend');
    expect(text).not.toMatch(/HYPERLINK|\\[a-z]|[{}]/);
  });

  test.each([
    ['pandoc/table_simple.rtf', 'A \tB \tC \tD \nE \tF \tG \tH \n'],
    ['pandoc/link.rtf', 'pandoc\n\n'],
    ['striprtf/french.rtf', "10\u2018000\n\n\n\na 10'000  b.\n\n\n\na 10\u2018000 b c!\n\n\n\na a a 10\u00B4000 d?\n\n"],
  ])('%s gives exactly its text', (name, text) => expect(read(name).trim()).toBe(text.trim()));

  test('a footnote written by pandoc follows the text, its number where it was', () => {
    const { text, footnotes } = readRtfText(readFileSync(join(CORPUS, 'pandoc/footnote.rtf')));
    expect(footnotes).toBe(2);
    expect(text).toMatch(/^Mead's landmark study has been amply annotated\.\[1\] It was her work/);
    expect(text).toMatch(/\[2\] A complete bibliography will be found at the end of this chapter\.$/);
  });
});
