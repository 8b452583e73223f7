// @vitest-environment node
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build, type Rollup } from 'vite';
import { expect, test } from 'vitest';
import { LARGE_WORK_TIMEOUT_MS } from './testing/timeouts';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '..');

/** The product as the project's build makes it, kept in memory. */
async function buildProduct(): Promise<(Rollup.OutputChunk | Rollup.OutputAsset)[]> {
  const result = await build({ root: ROOT, logLevel: 'silent', build: { write: false } });
  return (Array.isArray(result) ? result : [result as Rollup.RollupOutput]).flatMap((output) => output.output);
}

test('the start script leaves the chrome behind the splash and the readers and writers of the document formats to chunks loaded on demand; no source maps ship', { timeout: LARGE_WORK_TIMEOUT_MS }, async () => {
  const output = await buildProduct();
  const chunks = output.filter((item): item is Rollup.OutputChunk => item.type === 'chunk');
  const [entry] = chunks.filter((chunk) => chunk.isEntry);
  const holder = (file: string) => chunks.filter((chunk) => Object.keys(chunk.modules).some((id) => id.endsWith(file)));

  for (const file of [
    'src/components/MenuBar/MenuBar.tsx',
    'src/components/TitleRow.tsx',
    'src/components/FormatToolbar/FormatToolbar.tsx',
    'src/components/CommandPanels.tsx',
    'src/components/StatusBar.tsx',
    'src/components/Sidebar.tsx',
    'src/components/FindReplaceDialog.tsx',
    'src/components/image/ImageContextMenu.tsx',
    'src/components/image/ImageResizeOverlay.tsx',
    'src/components/brand/AboutDialog.tsx',
    'src/file/operations/load-document.ts',
    'src/file/operations/save-document.ts',
    'src/file/operations/rtf.ts',
    'src/file/conversions/docx-import.ts',
    'src/file/conversions/docx-export.ts',
    'src/file/conversions/markdown.ts',
    'src/file/conversions/zip/zip-directory.ts',
  ]) {
    const [chunk, ...more] = holder(file);
    expect(more, file).toHaveLength(0);
    expect(chunk, file).toBeDefined();
    expect(chunk.isEntry, file).toBe(false);
    expect(entry.imports, file).not.toContain(chunk.fileName);
    expect(entry.dynamicImports, file).toContain(chunk.fileName);
  }
  // What the first screen needs stays in the start script.
  for (const file of ['src/components/brand/Splash.tsx', 'src/engine/setup/mountEditor.ts']) {
    expect(holder(file).map((chunk) => chunk.fileName), file).toEqual([entry.fileName]);
  }
  expect(output.filter((item) => item.fileName.endsWith('.map'))).toEqual([]);
  // Every script is ASCII, so the engine keeps its text at a byte a character.
  for (const chunk of chunks) expect(chunk.code, chunk.fileName).toMatch(/^[\x00-\x7f]*$/);
});
