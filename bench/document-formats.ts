// Document-format benchmark: `npx vite-node bench/document-formats.ts`.
// Builds a 100-page document with tables and 20 pictures, then times our DOCX
// export and import, the .folira save and load, and, on the same file,
// LibreOffice headless and pandoc, so the ratios show. Also times the Base64
// encoding of a 20 MB image.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  buildFoliraDoc,
  bytesToBase64,
  parseFoliraDoc,
  readDocxToHTML,
  serializeFoliraDoc,
  writeDocx,
  type DocNode,
} from '../src/file/conversions';
import { mountEditorInJsdom } from './jsdom-environment';
import { makePng } from './noise-png.mjs';

const PAGES = 100;
const PICTURES = 20;

function buildDocument(): DocNode {
  const vocabulary = 'harbour lantern keeper ledger voyage anchor tide compass chart signal beacon rope cargo pier gull storm'.split(' ');
  let seed = 11;
  const word = () => vocabulary[(seed = (seed * 16807) % 2147483647) % vocabulary.length];
  const words = (n: number) => Array.from({ length: n }, word).join(' ');
  const text = (value: string, marks?: string[]) => ({ type: 'text', ...(marks ? { marks: marks.map((type) => ({ type })) } : {}), text: value });
  const paragraph = (...content: DocNode[]) => ({ type: 'paragraph', content });
  const pictures = Array.from({ length: PICTURES }, (_, i) => `data:image/png;base64,${bytesToBase64(makePng(640, 480, i + 1))}`);
  const blocks: DocNode[] = [];
  for (let page = 0; page < PAGES; page++) {
    blocks.push({ type: 'heading', attrs: { level: (page % 3) + 1 }, content: [text(`Section ${page + 1} ${words(3)}`)] });
    for (let i = 0; i < 4; i++) blocks.push(paragraph(text(words(40)), text(` ${words(5)} `, ['bold']), text(words(35))));
    blocks.push({
      type: 'bulletList',
      content: [1, 2, 3].map(() => ({ type: 'listItem', content: [paragraph(text(words(8)))] })),
    });
    if (page % 2 === 0) {
      const row = (type: string) => ({ type: 'tableRow', content: [1, 2, 3, 4].map(() => ({ type, content: [paragraph(text(words(2)))] })) });
      blocks.push({ type: 'table', content: [row('tableHeader'), row('tableCell'), row('tableCell'), row('tableCell'), row('tableCell')] });
    }
    if (page % (PAGES / PICTURES) === 0) {
      blocks.push(paragraph({ type: 'image', attrs: { src: pictures[page / (PAGES / PICTURES)], width: 320, height: 240 } }));
    }
  }
  return { type: 'doc', content: blocks };
}

async function time<T>(work: () => Promise<T> | T): Promise<[T, number]> {
  const start = performance.now();
  const result = await work();
  return [result, performance.now() - start];
}

function timeTool(command: string, args: string[], cwd: string): number {
  const start = performance.now();
  execFileSync(command, args, { cwd, stdio: 'ignore', timeout: 600_000 });
  return performance.now() - start;
}

const ms = (value: number) => `${value.toFixed(0).padStart(7)} ms`;

async function main() {
  const dir = mkdtempSync(join(tmpdir(), 'folira-bench-'));
  const tree = buildDocument();
  const editorLike = { getJSON: () => tree };

  await writeDocx(editorLike); // load the writer library once, outside the timing
  const [docx, exportMs] = await time(() => writeDocx(editorLike));
  const docxPath = join(dir, 'bench.docx');
  writeFileSync(docxPath, docx);
  await readDocxToHTML(docx);
  const [html, importMs] = await time(() => readDocxToHTML(docx));

  const editor = await mountEditorInJsdom();
  const [, loadHtmlMs] = await time(() => editor.setContentAtomic(html));
  const [importedTree, getJsonMs] = await time(() => editor.getJSON());
  editor.destroy();

  const [foliraText, foliraSaveMs] = await time(() => serializeFoliraDoc(buildFoliraDoc(editorLike)));
  const [, foliraLoadMs] = await time(() => parseFoliraDoc(foliraText));

  const asArray = Array.from({ length: 20 * 1024 * 1024 }, (_, i) => (i * 31) & 0xff);
  const [, base64Ms] = await time(() => bytesToBase64(asArray));

  // LibreOffice: its own profile; a first run warms the profile so start-up is not counted twice.
  const profile = join(dir, 'lo-profile');
  mkdirSync(profile);
  const soffice = (target: string, input: string) =>
    timeTool('soffice', [`-env:UserInstallation=file://${profile}`, '--headless', '--norestore', '--convert-to', target, '--outdir', join(dir, 'lo'), input], dir);
  soffice('txt:Text (encoded):UTF8', docxPath);
  const loImportMs = soffice('html:XHTML Writer File:UTF8', docxPath);
  soffice('odt', docxPath);
  const loExportMs = soffice('docx:MS Word 2007 XML', join(dir, 'lo', 'bench.odt'));

  const pandocImportMs = timeTool('pandoc', ['-f', 'docx', '-t', 'html', '-o', join(dir, 'pandoc.html'), docxPath], dir);
  execFileSync('pandoc', ['-f', 'docx', '-t', 'json', '-o', join(dir, 'pandoc.json'), docxPath], { cwd: dir });
  const pandocExportMs = timeTool('pandoc', ['-f', 'json', '-t', 'docx', '-o', join(dir, 'pandoc.docx'), join(dir, 'pandoc.json')], dir);

  const mb = (bytes: number) => `${(bytes / 1048576).toFixed(1)} MB`;
  const ratio = (other: number, ours: number) => `${(other / ours).toFixed(1)}x ours`;
  console.log(`document: ${PAGES} pages, ${tree.content!.length} blocks, ${PICTURES} pictures of 640x480`);
  console.log(`  .docx ${mb(docx.length)}, HTML ${mb(html.length)}, .folira ${mb(foliraText.length)}, imported blocks ${importedTree.content?.length}`);
  console.log('DOCX import (bytes to HTML; then HTML into the editor and its tree, jsdom)');
  console.log(`  ours                 ${ms(importMs)}   + editor load ${ms(loadHtmlMs)}   + getJSON ${ms(getJsonMs)}`);
  console.log(`  LibreOffice to HTML  ${ms(loImportMs)}   (${ratio(loImportMs, importMs)}, process start included)`);
  console.log(`  pandoc to HTML       ${ms(pandocImportMs)}   (${ratio(pandocImportMs, importMs)})`);
  console.log('DOCX export (document to .docx bytes)');
  console.log(`  ours                 ${ms(exportMs)}`);
  console.log(`  LibreOffice odt→docx ${ms(loExportMs)}   (${ratio(loExportMs, exportMs)}, process start included)`);
  console.log(`  pandoc json→docx     ${ms(pandocExportMs)}   (${ratio(pandocExportMs, exportMs)})`);
  console.log('.folira');
  console.log(`  save (build + text)  ${ms(foliraSaveMs)}`);
  console.log(`  load (parse)         ${ms(foliraLoadMs)}`);
  console.log('Base64 of a 20 MB image (plain array of numbers, as the bridge delivers it)');
  console.log(`  encode               ${ms(base64Ms)}`);
  rmSync(dir, { recursive: true, force: true });
  process.exit(0);
}

await main();
