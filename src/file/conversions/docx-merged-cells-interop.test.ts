/// <reference types="node" />
// A table with merged cells, made by LibreOffice, comes back from our Word export with every
// text in its row and column, as LibreOffice and pandoc read the file.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { childrenOf, extractText, type DocNode } from './document-tree';
import { writeDocx } from './docx-export';
import { readDocxToHTML } from './docx-import';
import { EXTERNAL_TOOL_TIMEOUT_MS, libreOfficeConvert, makeTempDir, pandoc, removeTempDir } from '../testing/external-tools';
import { mountRealEditor } from '../testing/mount-editor';
import { elements, parseXml } from '../testing/ooxml';
import { pandocTableCells, type PandocNode } from '../testing/pandoc-json';
import { odtTableCells, placeCells, type SpannedCell } from '../testing/table-grid';

// [text, row, column, rows, columns]: a span across columns, a merge down rows and a block merged both
// ways, each with cells after it that must keep their columns.
const LAYOUT: [string, number, number, number, number][] = [
  ['Region', 0, 0, 1, 1], ['Spring', 0, 1, 1, 2], ['Autumn', 0, 3, 1, 1],
  ['North', 1, 0, 2, 1], ['Rain', 1, 1, 1, 1], ['Sun', 1, 2, 1, 1], ['Wind', 1, 3, 1, 1],
  ['Fog', 2, 1, 2, 2], ['Hail', 2, 3, 1, 1],
  ['South', 3, 0, 1, 1], ['Snow', 3, 3, 1, 1],
];
const ROWS = 4;
const COLUMNS = 4;
const EXPECTED = LAYOUT.map(([text, r, c, rows, columns]) => `${text} at ${r},${c} ${rows}×${columns}`);

/** The layout as a LibreOffice document: each merged cell with its spans, the slots it covers as covered cells. */
function flatOdtOf(layout: typeof LAYOUT): string {
  const slots = Array.from({ length: ROWS }, () => Array<string>(COLUMNS).fill('<table:covered-table-cell/>'));
  for (const [text, r, c, rows, columns] of layout) {
    slots[r][c] =
      `<table:table-cell table:number-rows-spanned="${rows}" table:number-columns-spanned="${columns}" office:value-type="string">` +
      `<text:p>${text}</text:p></table:table-cell>`;
  }
  return `<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body><office:text>
  <text:p>Weather by region</text:p>
  <table:table table:name="Weather"><table:table-column table:number-columns-repeated="${COLUMNS}"/>
   ${slots.map((row) => `<table:table-row>${row.join('')}</table:table-row>`).join('\n   ')}
  </table:table>
 </office:text></office:body>
</office:document>
`;
}

function editorTableCells(tree: DocNode): SpannedCell[][] {
  const table = childrenOf(tree).find((node) => node.type === 'table')!;
  return childrenOf(table).map((row) =>
    childrenOf(row).map((cell) => ({
      text: extractText(cell).trim(),
      rowspan: Number(cell.attrs?.rowspan ?? 1),
      colspan: Number(cell.attrs?.colspan ?? 1),
    })),
  );
}

let dir: string | undefined;
let imported: DocNode;
let readByLibreOffice: Document;
let readByPandoc: PandocNode[];
afterAll(() => removeTempDir(dir));

beforeAll(async () => {
  dir = makeTempDir('merged-cells');
  writeFileSync(join(dir, 'weather.fodt'), flatOdtOf(LAYOUT));
  await libreOfficeConvert(join(dir, 'weather.fodt'), 'docx:MS Word 2007 XML', dir);
  const editor = mountRealEditor();
  editor.setContentAtomic(await readDocxToHTML(readFileSync(join(dir, 'weather.docx'))));
  imported = editor.getJSON();
  writeFileSync(join(dir, 'ours.docx'), await writeDocx(editor));
  const [, json] = await Promise.all([
    libreOfficeConvert(join(dir, 'ours.docx'), 'fodt', dir),
    pandoc(['-f', 'docx', '-t', 'json', join(dir, 'ours.docx')], dir),
  ]);
  readByLibreOffice = parseXml(readFileSync(join(dir, 'ours.fodt'), 'utf8'));
  readByPandoc = JSON.parse(json).blocks;
}, 2 * EXTERNAL_TOOL_TIMEOUT_MS);

test('the editor takes the merged cells in from the Word file', () => {
  expect(placeCells(editorTableCells(imported))).toEqual(EXPECTED);
});

test('LibreOffice reads our export back with every text in its row and column', () => {
  const [table] = elements(readByLibreOffice, 'table:table');
  expect(placeCells(odtTableCells(table))).toEqual(EXPECTED);
});

test('pandoc reads our export back with every text in its row and column', () => {
  const table = readByPandoc.find((block) => block.t === 'Table')!;
  expect(placeCells(pandocTableCells(table))).toEqual(EXPECTED);
});
