/// <reference types="node" />
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { EXTERNAL_TOOL_TIMEOUT_MS, libreOfficeConvert, makeTempDir, pandoc, removeTempDir } from '../testing/external-tools';
import { readRtfText } from './rtf';

const FIXTURES = join(dirname(fileURLToPath(import.meta.url)), '../fixtures');
const files: Record<string, string> = {};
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
  files['LibreOffice Writer'] = readFileSync(join(dir, 'garden.rtf'), 'latin1');
  files.pandoc = readFileSync(join(dir, 'harbour.rtf'), 'latin1');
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
