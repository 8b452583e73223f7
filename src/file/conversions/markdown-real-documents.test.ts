/// <reference types="node" />
// Markdown written by hand by other people: the READMEs of the packages this program is built with,
// read in place. Each is opened in the real editor and saved, and pandoc renders both files.
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { EXTERNAL_TOOL_TIMEOUT_MS, makeTempDir, pandoc, removeTempDir } from '../testing/external-tools';
import { mountRealEditor } from '../testing/mount-editor';
import { renderedAlike } from '../testing/rendered-html';
import { jsonToMarkdown, readMarkdownFile } from './markdown';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');

/** The README of each package the program names as its own dependency, each distinct text once. */
function readmes(): string[] {
  const manifest = JSON.parse(readFileSync(join(ROOT, 'package.json'), 'utf8')) as Record<string, Record<string, string>>;
  const seen = new Set<string>();
  return Object.keys({ ...manifest.dependencies, ...manifest.devDependencies }).flatMap((name) => {
    const folder = join(ROOT, 'node_modules', name);
    const readme = readdirSync(folder).find((file) => /^readme\.md$/i.test(file));
    const text = readme ? readFileSync(join(folder, readme), 'utf8') : '';
    if (text.trim() === '' || seen.has(text)) return [];
    seen.add(text);
    return [join(name, readme!)];
  });
}

let dir: string | undefined;
beforeAll(() => {
  dir = makeTempDir('readmes');
});
afterAll(() => removeTempDir(dir));

async function html(markdown: string, name: string): Promise<string> {
  const path = join(dir!, name);
  writeFileSync(path, markdown);
  return renderedAlike(await pandoc(['-f', 'gfm', '-t', 'html', '--wrap=none', path], dir!));
}

describe('a README written by hand, opened and saved', () => {
  test.each(readmes())('%s renders as it did, but for what the open named', { timeout: EXTERNAL_TOOL_TIMEOUT_MS }, async (readme) => {
    const original = readFileSync(join(ROOT, 'node_modules', readme), 'utf8');
    const opened = readMarkdownFile(original);
    const editor = mountRealEditor();
    editor.setContentAtomic(opened.doc);
    const saved = jsonToMarkdown(editor.getJSON(), opened.aside);
    const [before, after] = await Promise.all([html(original, 'before.md'), html(saved, 'after.md')]);
    const named = Object.keys(opened.leftOut ?? {});
    // Notes shown as text render otherwise; they are named, and Save asks.
    if (named.includes('markdownFootnotes')) return;
    const expected = named.includes('deepHeadings') ? before.replace(/<(\/?)h[4-6]\b/g, '<$1h3') : before;
    expect(after).toBe(expected);
  });
});
