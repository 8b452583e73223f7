import './jsdomLayout';
import { afterEach } from 'vitest';
import { mountEditor } from '../setup';
import type { DocumentTree, FoliraEditor, FoliraEditorOptions } from '../setup';

const mounted: FoliraEditor[] = [];

afterEach(() => {
  while (mounted.length) mounted.pop()!.destroy();
  document.body.innerHTML = '';
});

/** Mounts an editor on a fresh host in the page; it is destroyed after the test. */
export function mountForTest(opts: FoliraEditorOptions = {}): FoliraEditor {
  const host = document.createElement('div');
  document.body.appendChild(host);
  const handle = mountEditor(host, opts);
  mounted.push(handle);
  return handle;
}

/** Shorthands for building document trees in tests. */
export const t = {
  doc: (...content: DocumentTree[]): DocumentTree => ({ type: 'doc', content }),
  p: (...content: DocumentTree[]): DocumentTree => ({ type: 'paragraph', ...(content.length ? { content } : {}) }),
  h: (level: number, text: string): DocumentTree => ({ type: 'heading', attrs: { level }, content: [{ type: 'text', text }] }),
  text: (text: string, ...marks: string[]): DocumentTree =>
    marks.length ? { type: 'text', marks: marks.map((type) => ({ type })), text } : { type: 'text', text },
  img: (attrs: Record<string, unknown> = {}): DocumentTree => ({ type: 'image', attrs: { src: 'data:image/png;base64,AAAA', ...attrs } }),
};
