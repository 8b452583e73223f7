/// <reference types="node" />
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import JSZip from 'jszip';
import { describe, expect, test } from 'vitest';
import { readDocxToHTML } from './docx-import';
import { htmlText, missingWords, wordsOf } from '../testing/words';
import { mountRealEditor } from '../testing/mount-editor';

// Other projects' Word files, read in place beside the repository.
const REPOSITORY_ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
const CORPUS = resolve(REPOSITORY_ROOT, '../shared/corpora/docx');

function docxFilesUnder(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return docxFilesUnder(path);
    return entry.name.toLowerCase().endsWith('.docx') ? [path] : [];
  });
}

/** The words of the main document part, paragraph by paragraph, read without the reader library. */
async function wordsOfMainPart(bytes: Uint8Array): Promise<string[]> {
  const zip = await JSZip.loadAsync(bytes);
  const main = Object.keys(zip.files).find((name) => /^word\/document\d*\.xml$/.test(name));
  if (!main) return [];
  const xml = new DOMParser().parseFromString(await zip.file(main)!.async('string'), 'application/xml');
  const byParagraph = new Map<Element | null, string>();
  for (const t of Array.from(xml.getElementsByTagNameNS('*', 't'))) {
    if (t.parentElement?.localName !== 'r') continue;
    const paragraph = t.closest('p') ?? null;
    byParagraph.set(paragraph, (byParagraph.get(paragraph) ?? '') + (t.textContent ?? ''));
  }
  return [...byParagraph.values()].flatMap(wordsOf);
}

const files = docxFilesUnder(CORPUS);

test('the corpus is there', () => {
  expect(files.length).toBeGreaterThan(50);
});

describe.each(files.map((path) => [relative(CORPUS, path), path]))('%s', (_, path) => {
  test('opens and keeps its words, or fails with a clear message', async () => {
    const bytes = readFileSync(path);
    let html: string;
    try {
      html = await readDocxToHTML(bytes);
    } catch (error) {
      expect(error).toBeInstanceOf(Error);
      expect((error as Error).message.length).toBeGreaterThan(10);
      return;
    }
    const expected = await wordsOfMainPart(bytes);
    expect(missingWords(expected, htmlText(html))).toEqual([]);
    const editor = mountRealEditor();
    editor.setContentAtomic(html);
    expect(missingWords(expected, editor.getText())).toEqual([]);
  });
});
