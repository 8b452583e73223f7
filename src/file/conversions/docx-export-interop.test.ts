/// <reference types="node" />
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import JSZip from 'jszip';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { writeDocx } from './docx-export';
import { EXTERNAL_TOOL_TIMEOUT_MS, libreOfficeConvert, makeTempDir, pandoc, removeTempDir } from '../testing/external-tools';
import { ooxmlProblems } from '../testing/ooxml-rules';
import { elements, parseXml } from '../testing/ooxml';
import { pandocText as plain, type PandocNode } from '../testing/pandoc-json';
import { richDocument, RICH_DOCUMENT_WORDS as WORDS } from '../testing/rich-document';
import { doc, p } from '../testing/tree-builders';

let bytes: Uint8Array;
let dir: string;
afterAll(() => removeTempDir(dir));

beforeAll(async () => {
  bytes = await writeDocx({ getJSON: richDocument });
  dir = makeTempDir('export');
  writeFileSync(join(dir, 'manual.docx'), bytes);
});

describe('the exported package follows the OOXML rules', () => {
  test('a rich document', async () => {
    expect(await ooxmlProblems(bytes)).toEqual([]);
  });

  test('an empty document', async () => {
    expect(await ooxmlProblems(await writeDocx({ getJSON: () => doc(p()) }))).toEqual([]);
  });

  test('the checks catch a broken package', async () => {
    const zip = await JSZip.loadAsync(bytes);
    const media = Object.keys(zip.files).find((name) => name.startsWith('word/media/'))!;
    zip.remove(media);
    const xml = (await zip.file('word/document.xml')!.async('string')).replace('<w:tblPr>', '<w:tblGrid/><w:tblPr>');
    zip.file('word/document.xml', xml);
    const problems = await ooxmlProblems(await zip.generateAsync({ type: 'uint8array' }));
    expect(problems).toEqual(
      expect.arrayContaining([
        expect.stringContaining(`points to missing part ${media}`),
        expect.stringContaining("a table's children are w:tblGrid, w:tblPr"),
      ]),
    );
  });
});

describe('LibreOffice reads the exported file', () => {
  let text: string;
  let flat: Document;
  beforeAll(async () => {
    await libreOfficeConvert(join(dir, 'manual.docx'), 'txt:Text (encoded):UTF8', dir);
    await libreOfficeConvert(join(dir, 'manual.docx'), 'fodt', dir);
    text = readFileSync(join(dir, 'manual.txt'), 'utf8');
    flat = parseXml(readFileSync(join(dir, 'manual.fodt'), 'utf8'));
  }, EXTERNAL_TOOL_TIMEOUT_MS);

  test('with its words, list items and table cells', () => {
    for (const words of [...WORDS.headings, ...WORDS.listItems, ...WORDS.cells, ...WORDS.paragraphs, ...WORDS.source]) expect(text).toContain(words);
    expect(text).toMatch(/Between the lists\s*\n\s*on a second line/);
  });

  test('with its headings at their levels, its lists and pictures', () => {
    const headings = elements(flat, 'text:h').map((el) => [el.getAttribute('text:outline-level'), el.textContent]);
    expect(headings).toEqual(WORDS.headings.map((words, i) => [String(i + 1), words]));
    const listParagraphs = elements(flat, 'text:list-item').flatMap((item) => elements(item, 'text:p')).map((el) => el.textContent?.trim());
    expect(new Set(listParagraphs)).toEqual(new Set(WORDS.listItems));
    expect(elements(flat, 'table:table-cell').map((el) => el.textContent?.trim())).toEqual(WORDS.cells);
    expect(elements(flat, 'draw:image')).toHaveLength(WORDS.pictures);
  });
});

describe('pandoc reads the exported file', () => {
  let blocks: PandocNode[];
  let json: string;
  beforeAll(async () => {
    json = await pandoc(['-f', 'docx', '-t', 'json', join(dir, 'manual.docx')], dir);
    blocks = JSON.parse(json).blocks;
  }, EXTERNAL_TOOL_TIMEOUT_MS);

  test('with its headings at their levels', () => {
    const headings = blocks.filter((b) => b.t === 'Header').map((b) => {
      const [level, , inlines] = b.c as [number, unknown, unknown];
      return [level, plain(inlines)];
    });
    expect(headings).toEqual(WORDS.headings.map((words, i) => [i + 1, words]));
  });

  test('with its list items, nested one included, and the numbering restarted', () => {
    const lists = blocks.filter((b) => b.t === 'BulletList' || b.t === 'OrderedList');
    expect(lists.map((b) => b.t)).toEqual(['BulletList', 'OrderedList', 'OrderedList']);
    expect(plain(lists[0].c)).toBe('Polish the lensWind the clockworkCheck the weights');
    expect(JSON.stringify(lists[0].c)).toContain('"BulletList"');
    const starts = lists.slice(1).map((b) => (b.c as [[number]])[0][0]);
    expect(starts).toEqual([1, 1]);
  });

  test('with its table cells and pictures', () => {
    const table = blocks.find((b) => b.t === 'Table')!;
    let rest = plain(table.c);
    for (const words of WORDS.cells) {
      expect(rest).toContain(words);
      rest = rest.slice(rest.indexOf(words) + words.length);
    }
    expect(json.match(/"t":"Image"/g)).toHaveLength(WORDS.pictures);
  });
});
