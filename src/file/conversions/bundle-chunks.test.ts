// @vitest-environment node
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build, type Rollup } from 'vite';
import { expect, test } from 'vitest';
import { LARGE_WORK_TIMEOUT_MS } from '../../testing/timeouts';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');

test('the reader and writer libraries are built into chunks of their own, loaded on demand', { timeout: LARGE_WORK_TIMEOUT_MS }, async () => {
  const result = await build({
    root: ROOT,
    configFile: false,
    logLevel: 'silent',
    define: { __APP_VERSION__: '"test"' },
    build: {
      write: false,
      target: 'es2022',
      rollupOptions: { input: resolve(ROOT, 'src/file/operations/index.ts'), preserveEntrySignatures: 'exports-only' },
    },
  });
  const chunks = (Array.isArray(result) ? result : [result as Rollup.RollupOutput])
    .flatMap((output) => output.output)
    .filter((item): item is Rollup.OutputChunk => item.type === 'chunk');
  const holding = (library: string) => chunks.filter((chunk) => Object.keys(chunk.modules).some((id) => id.includes(`/node_modules/${library}/`)));

  const [entry] = chunks.filter((chunk) => chunk.isEntry);
  expect(holding('mammoth')).toHaveLength(1);
  expect(holding('docx')).toHaveLength(1);
  const [mammoth] = holding('mammoth');
  const [docx] = holding('docx');
  expect(mammoth).not.toBe(docx);
  for (const chunk of [mammoth, docx]) {
    expect(chunk.isDynamicEntry).toBe(true);
    expect(entry.imports).not.toContain(chunk.fileName);
    // Reached only through a dynamic import (the formats' own chunk), never a static one.
    expect(chunks.some((other) => other.imports.includes(chunk.fileName))).toBe(false);
    expect(chunks.some((other) => other.dynamicImports.includes(chunk.fileName))).toBe(true);
  }
  // The Markdown parser rides with the formats, not on the first screen.
  expect(holding('markdown-it').length).toBeGreaterThan(0);
  expect(holding('markdown-it')).not.toContain(entry);
  // The browser build of the reader: no Node file-system code in the chunk.
  expect(Object.keys(mammoth.modules).some((id) => id.endsWith('/mammoth/lib/unzip.js'))).toBe(false);
  expect(Object.keys(mammoth.modules).some((id) => id.endsWith('/mammoth/browser/unzip.js'))).toBe(true);
});
