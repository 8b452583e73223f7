/// <reference types="node" />
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import JSZip from 'jszip';
import { describe, expect, test } from 'vitest';
import { readDocxToHTML } from './docx-import';
import { htmlPieces } from './html-pieces';
import { htmlText, missingWords, wordsOf } from '../testing/words';
import { mountRealEditor } from '../testing/mount-editor';
import { WORD_CORPUS } from '../testing/word-corpus';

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

const files = docxFilesUnder(WORD_CORPUS);

/**
 * The corpus files that cannot open, by their path in it, each with the message its open must give.
 * Every file not named here must open and keep its words.
 */
const EXPECTED_TO_FAIL: Readonly<Record<string, RegExp>> = {};

test('the corpus is there, holding every file expected to fail', () => {
  expect(files.length).toBeGreaterThan(50);
  const present = new Set(files.map((path) => relative(WORD_CORPUS, path)));
  expect(Object.keys(EXPECTED_TO_FAIL).filter((name) => !present.has(name))).toEqual([]);
});

describe.each(files.map((path) => [relative(WORD_CORPUS, path), path]))('%s', (name, path) => {
  const failure = EXPECTED_TO_FAIL[name];
  if (failure) {
    test('fails with its message', async () => {
      await expect(readDocxToHTML(readFileSync(path))).rejects.toThrow(failure);
    });
    return;
  }
  test('opens and keeps its words', async () => {
    const bytes = readFileSync(path);
    const html = await readDocxToHTML(bytes);
    const expected = await wordsOfMainPart(bytes);
    expect(missingWords(expected, htmlText(html))).toEqual([]);
    const editor = mountRealEditor();
    editor.setContentAtomic(html);
    expect(missingWords(expected, editor.getText())).toEqual([]);
    // Read a top-level element at a time, the document is the same.
    const pieces = htmlPieces(html, 1);
    expect(pieces?.join('')).toBe(html);
    const sliced = mountRealEditor();
    await sliced.setHtmlInSlices(pieces!);
    expect(sliced.raw.state.doc.toJSON()).toEqual(editor.raw.state.doc.toJSON());
  });
});
