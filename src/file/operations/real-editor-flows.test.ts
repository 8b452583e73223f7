import { describe, expect, test, vi } from 'vitest';
import { countWords, extractText, type DocNode } from '../conversions';
import { childrenOf } from '../conversions/document-tree';
import { fileBytes, useFakeHost } from '../testing/fake-host';
import { mountRealEditor } from '../testing/mount-editor';
import { pngBytes } from '../testing/image-fixtures';
import { richDocument, RICH_DOCUMENT_WORDS } from '../testing/rich-document';
import type { EditorLike, LoadableEditor } from './editor-shapes';
import { loadDocumentFromPath } from './load-document';
import { saveDocumentToPath } from './save-document';

const host = useFakeHost();

/** Saves through the flow into a stand-in file, then opens that file in a fresh editor. */
async function saveAndReopen(path: string, source: DocNode) {
  let stored: unknown;
  for (const name of ['write_folira_file', 'write_docx_file', 'write_text_file']) host.on(name, ({ contents }) => void (stored = contents));
  host.on('read_folira_file', () => stored);
  // Word files and the text formats are read as bytes.
  host.on('read_docx_file', () => fileBytes(stored as string | number[]));
  const first = mountRealEditor();
  first.setContentAtomic(source);
  await saveDocumentToPath(path, first);
  const second = mountRealEditor();
  const record = await loadDocumentFromPath(path, second);
  return { first, second, record };
}

function nodesOf(node: DocNode, type: string): DocNode[] {
  return (node.type === type ? [node] : []).concat(childrenOf(node).flatMap((child) => nodesOf(child, type)));
}

test('the editor handle has both shapes the file layer needs', () => {
  const editor: EditorLike & LoadableEditor = mountRealEditor();
  expect(typeof editor.setContentAtomic).toBe('function');
});

describe('save and reopen through the real editor', () => {
  test('.folira keeps the document exactly', async () => {
    const { first, second, record } = await saveAndReopen('C:\\d\\manual.folira', richDocument());
    expect(second.getJSON()).toEqual(first.getJSON());
    expect(record?.meta.createdAt).toBe(record?.meta.modifiedAt);
  });

  test('.docx keeps headings, list items, table cells, pictures and words', async () => {
    const { first, second } = await saveAndReopen('manual.docx', richDocument());
    const [before, after] = [first.getJSON(), second.getJSON()];
    const texts = (tree: DocNode, type: string) => nodesOf(tree, type).map((node) => extractText(node).trim());
    expect(texts(after, 'heading')).toEqual(texts(before, 'heading'));
    expect(texts(after, 'tableCell').concat(texts(after, 'tableHeader'))).toEqual(expect.arrayContaining(texts(before, 'tableCell')));
    for (const item of ['Polish the lens', 'Check the weights', 'Restarted numbering']) expect(texts(after, 'listItem').join('|')).toContain(item);
    expect(nodesOf(after, 'image')).toHaveLength(nodesOf(before, 'image').length);
    expect(second.getText()).toContain('lamp.on()');
    for (const source of RICH_DOCUMENT_WORDS.source) expect(second.getText()).toContain(source);
    const marked = (tree: DocNode) =>
      nodesOf(tree, 'text').flatMap((node) => (node.marks ?? []).map((mark) => `${mark.type}:${node.text}:${mark.attrs?.color ?? mark.attrs?.href ?? ''}`));
    expect(marked(after)).toEqual(
      expect.arrayContaining(['bold:lamp:', 'italic:dusk:', 'underline:every:', 'highlight:vessel:yellow', 'link:coast guard:https://example.org/coast']),
    );
  });

  test.each(['notes.md', 'notes.txt'])('%s keeps every word', async (path) => {
    const { first, second } = await saveAndReopen(path, richDocument());
    // Markdown markup such as a link's address stays literal text on reading, so the reopened words may be more.
    const words = (text: string) => new Set(text.split(/[^A-Za-z]+/).filter((w) => w.length > 0));
    const reopened = words(second.getText());
    expect([...words(first.getText())].filter((w) => !reopened.has(w))).toEqual([]);
    expect(countWords(second.getText())).toBeGreaterThan(50);
  });

  test('an image file opens as a paragraph holding the image, and text can follow it', async () => {
    host.on('read_image_file', () => Array.from(pngBytes(8, 6)));
    const editor = mountRealEditor();
    await loadDocumentFromPath('C:\\pics\\chart.png', editor);
    const [paragraph] = childrenOf(editor.getJSON());
    expect(paragraph.type).toBe('paragraph');
    expect(childrenOf(paragraph)[0]).toMatchObject({ type: 'image', attrs: { alt: 'chart.png', wrap: 'inline', width: null } });
    expect(String(childrenOf(paragraph)[0].attrs?.src)).toMatch(/^data:image\/png;base64,iVBORw0KGgo/);
  });
});

describe('a file the editor cannot load leaves its document as it was', () => {
  test.each([
    ['an unknown node type', { type: 'doc', content: [{ type: 'chart' }] }],
    ['an empty document object', {}],
    ['an empty text node', { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: '' }] }] }],
  ])('%s', async (_, tree) => {
    host.on('read_folira_file', () => JSON.stringify({ v: 1, doc: tree, meta: {} }));
    const editor = mountRealEditor();
    editor.setContentAtomic(richDocument());
    const before = editor.getJSON();
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(loadDocumentFromPath('broken.folira', editor)).rejects.toBeInstanceOf(Error);
    errors.mockRestore();
    expect(editor.getJSON()).toEqual(before);
  });
});
