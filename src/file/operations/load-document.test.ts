import { describe, expect, test, vi } from 'vitest';
import { writeDocx } from '../conversions';
import { pngBytes } from '../testing/image-fixtures';
import { fakeEditor, fileBytes, useFakeHost } from '../testing/fake-host';
import { hostileWordFiles, wordFileWithLargePicture } from '../../../tests/fixtures/word-packages.mjs';
import { craftedDocuments } from '../../../tests/fixtures/crafted-documents.mjs';
import { paddedPng } from '../../../tests/fixtures/pictures.mjs';
import { loadDocumentFromPath, loadDocumentWithReport } from './load-document';
import { MAX_IMAGE_BYTES } from './file-types';
import { LARGE_WORK_TIMEOUT_MS } from '../../testing/timeouts';
import type { LeftOut } from '../conversions/left-out';

const host = useFakeHost();
const FOLIRA_TEXT = JSON.stringify({ v: 1, doc: { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'own' }] }] }, meta: { createdAt: 'c' } });

describe('loadDocumentFromPath dispatches on the extension', () => {
  test('a .folira file: its tree goes to the editor and the record comes back', async () => {
    host.on('read_folira_file', ({ path }) => (path === 'C:\\d\\a.folira' ? FOLIRA_TEXT : ''));
    const editor = fakeEditor();
    const record = await loadDocumentFromPath('C:\\d\\a.folira', editor);
    expect(record?.meta.createdAt).toBe('c');
    expect(editor.loads).toEqual([record!.doc]);
  });

  test('a .DOCX file in capitals: its bytes become HTML', async () => {
    const bytes = await writeDocx({ getJSON: () => ({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'from word' }] }] }) });
    host.on('read_docx_file', () => Array.from(bytes));
    const editor = fakeEditor();
    expect(await loadDocumentFromPath('C:\\REPORT.DOCX', editor)).toBeNull();
    expect(editor.loads).toEqual(['<p>from word</p>']);
    expect(host.namesCalled()).toEqual(['read_docx_file']);
  });

  test.each([
    ['notes.md', '# T', { type: 'doc', content: [{ type: 'heading', attrs: { level: 1 }, content: [{ type: 'text', text: 'T' }] }] }],
    ['notes.markdown', '- a', { type: 'doc', content: [{ type: 'bulletList', content: [{ type: 'listItem', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'a' }] }] }] }] }],
    ['notes.txt', '# T', { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: '# T' }] }] }],
    ['letter.rtf', '{\\rtf1\\ansi {\\b Caf\\\'e9}}', { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'Café' }] }] }],
  ])('%s is read as text and converted', async (path, text, tree) => {
    host.on('read_docx_file', () => fileBytes(text));
    const editor = fakeEditor();
    expect(await loadDocumentFromPath(path, editor)).toBeNull();
    expect(editor.loads).toEqual([tree]);
  });

  test('an image file becomes a paragraph holding the image, named after the file', async () => {
    const bytes = Array.from(pngBytes(3, 4));
    host.on('read_image_file', () => bytes);
    const editor = fakeEditor();
    await loadDocumentFromPath('C:\\pics\\Photo.PNG', editor);
    expect(editor.loads).toEqual([
      {
        type: 'doc',
        content: [{ type: 'paragraph', content: [{ type: 'image', attrs: { src: `data:image/png;base64,${btoa(String.fromCharCode(...bytes))}`, alt: 'Photo.PNG' } }] }],
      },
    ]);
  });

  test.each([
    ['an image of exactly 20 MB opens', MAX_IMAGE_BYTES, null],
    ['one byte more fails', MAX_IMAGE_BYTES + 1, 'Image is 20.0 MB \u2014 Folira can open images up to 20 MB.'],
    ['a much larger image names its size', 31_500_000, 'Image is 30.0 MB \u2014 Folira can open images up to 20 MB.'],
  ])('%s', { timeout: LARGE_WORK_TIMEOUT_MS }, async (_, size, message) => {
    const bytes = Array.from(paddedPng(size));
    host.on('read_image_file', () => bytes);
    const editor = fakeEditor();
    const load = loadDocumentFromPath('big.png', editor);
    if (message === null) {
      await load;
      expect(editor.loads).toHaveLength(1);
    } else {
      await expect(load).rejects.toThrow(message);
      expect(editor.loads).toHaveLength(0);
    }
  });

  test.each([
    ['C:\\docs\\readme', '.'],
    ['C:\\docs\\trailing.', '.'],
    ['C:\\notes.old\\readme', '.old\\readme'],
    ['letter.pdf', '.pdf'],
  ])('%s is unsupported and nothing is read', async (path, shown) => {
    const editor = fakeEditor();
    await expect(loadDocumentFromPath(path, editor)).rejects.toThrow(`Unsupported file extension: ${shown}`);
    expect(host.calls).toEqual([]);
    expect(editor.loads).toEqual([]);
  });
});

/** A file of the own format holding the one block. */
const foliraText = (block: unknown) => JSON.stringify({ v: 1, doc: { type: 'doc', content: [block] } });

describe('a failed load leaves the editor as it was', () => {
  test.each([
    ['a missing file: the host text unchanged', 'a.folira', 'read_folira_file', () => Promise.reject('could not read a.folira: not found (os error 2)'), 'could not read a.folira: not found (os error 2)'],
    ['a version other than 1', 'a.folira', 'read_folira_file', () => '{"v":2,"doc":{}}', 'Unsupported .folira version: 2. This build reads v1 only.'],
    ['invalid JSON', 'a.folira', 'read_folira_file', () => '{', 'This file is damaged or is not a QIRO Folira document: its text cannot be read as one.'],
    ['a node the editor does not know', 'a.folira', 'read_folira_file', () => foliraText({ type: 'script', content: [] }),
      'This QIRO Folira document is damaged or comes from a newer version: it holds content of a kind this version does not know ("script").'],
    ['an empty text', 'a.folira', 'read_folira_file', () => foliraText({ type: 'paragraph', content: [{ type: 'text', text: '' }] }),
      'This QIRO Folira document is damaged: a piece of its text is empty.'],
    ['100,000 marks on one text', 'a.folira', 'read_folira_file',
      () => foliraText({ type: 'paragraph', content: [{ type: 'text', text: 'x', marks: Array.from({ length: 100000 }, () => ({ type: 'bold' })) }] }),
      'This QIRO Folira document is damaged: a piece of its text carries the same formatting more than once.'],
    ['a text file with the docx extension', 'fake.docx', 'read_docx_file', () => Array.from(new TextEncoder().encode('plain text, not a zip')), 'This file is not a Word document (.docx).'],
    ['a text file that cannot be read', 'a.txt', 'read_docx_file', () => Promise.reject('could not read a.txt: Permission denied (os error 13)'), 'could not read a.txt: Permission denied (os error 13)'],
  ])('%s', async (_, path, command, answer, failure) => {
    host.on(command, answer as () => unknown);
    const editor = fakeEditor();
    const before = editor.content;
    const load = loadDocumentFromPath(path, editor);
    if (typeof failure === 'string') await expect(load).rejects.toSatisfy((e: unknown) => e === failure || (e instanceof Error && e.message === failure));
    else await expect(load).rejects.toBeInstanceOf(failure);
    expect(editor.loads).toEqual([]);
    expect(editor.content).toBe(before);
  });

  test.each(hostileWordFiles().map((file) => [file.what, file] as const))('a hostile Word file: %s', { timeout: LARGE_WORK_TIMEOUT_MS }, async (_, file) => {
    const bytes = Array.from(file.bytes);
    host.on('read_docx_file', () => bytes);
    const editor = fakeEditor();
    await expect(loadDocumentFromPath(file.name, editor)).rejects.toThrow(file.message);
    expect(editor.loads).toEqual([]);
  });

  test('a swap that throws writes the console line and rejects; a thrown text becomes an error', async () => {
    host.on('read_docx_file', () => fileBytes('x'));
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const editor = fakeEditor();
    editor.refuseWith = 'schema says no';
    await expect(loadDocumentFromPath('a.md', editor)).rejects.toThrow(new Error('schema says no'));
    expect(errors).toHaveBeenCalledWith('[QIRO Folira] setContent failed in deferred task:', 'schema says no');
    const original = new RangeError('bad node');
    editor.refuseWith = original;
    await expect(loadDocumentFromPath('a.md', editor)).rejects.toBe(original);
    errors.mockRestore();
  });
});

describe('a crafted file is refused, or opens within what the page holds', () => {
  /** The host command that reads each crafted file's format, and the file as it answers. */
  const readBy: Record<string, [string, (bytes: Buffer) => unknown]> = {
    docx: ['read_docx_file', (bytes) => Array.from(bytes)],
    folira: ['read_folira_file', (bytes) => bytes.toString('utf8')],
    md: ['read_docx_file', (bytes) => Array.from(bytes)],
    txt: ['read_docx_file', (bytes) => Array.from(bytes)],
    gif: ['read_image_file', (bytes) => Array.from(bytes)],
    jpg: ['read_image_file', (bytes) => Array.from(bytes)],
    svg: ['read_image_file', (bytes) => Array.from(bytes)],
  };
  /** What the file layer leaves out: paragraphs too long to edit are split by the editor itself. */
  const readLeftOut = (leftOut: LeftOut | null) => {
    const { splitParagraphs: _, ...read } = leftOut ?? {};
    return Object.keys(read).length > 0 ? read : null;
  };
  test.each(craftedDocuments().map((file) => [file.what, file] as const))('%s', { timeout: LARGE_WORK_TIMEOUT_MS }, async (_, file) => {
    const [command, answer] = readBy[file.name.slice(file.name.lastIndexOf('.') + 1)];
    const read = answer(file.bytes);
    host.on(command, () => read);
    const editor = fakeEditor();
    const load = loadDocumentWithReport(file.name, editor);
    if ('refused' in file.outcome) {
      await expect(load).rejects.toThrow(file.outcome.refused);
      expect(editor.loads).toEqual([]);
    } else {
      expect((await load).leftOut).toEqual(readLeftOut(file.outcome.opens.leftOut));
      expect(editor.loads).toHaveLength(1);
      expect(JSON.stringify(editor.loads[0])).not.toMatch(/(colspan|rowspan)\W+[1-9]\d/);
    }
  });
});

describe('what a load tells beyond the new document', () => {
  test("a Word file with a picture above the image limit opens without it and counts it, besides Word's layout, which any Word file loses", { timeout: LARGE_WORK_TIMEOUT_MS }, async () => {
    const bytes = Array.from(wordFileWithLargePicture(MAX_IMAGE_BYTES + 1));
    host.on('read_docx_file', () => bytes);
    const editor = fakeEditor();
    expect(await loadDocumentWithReport('C:\\album.docx', editor)).toEqual({ record: null, leftOut: { largePictures: 1, wordLayout: 1 } });
    expect(editor.loads).toHaveLength(1);
    // The large picture's paragraph stays, empty.
    expect(editor.loads[0]).toMatch(/^<p>Before the pictures<\/p><p><img [^>]*alt="small"[^>]*><\/p><p><\/p><p>After the pictures<\/p>$/);
  });

  test('an RTF file tells that only its text was read, with the footnotes moved and the hidden text left out', async () => {
    host.on('read_docx_file', () => fileBytes('{\\rtf1 {\\b Seen}{\\v unseen} text{\\super\\chftn}{\\*\\footnote\\chftn note}.\\par}'));
    const editor = fakeEditor();
    expect(await loadDocumentWithReport('memo.rtf', editor)).toEqual({ record: null, leftOut: { onlyText: 1, footnotes: 1, hiddenText: 1 } });
    expect(editor.loads).toEqual([
      { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'Seen text[1].' }] }, { type: 'paragraph', content: [{ type: 'text', text: '[1] note' }] }] },
    ]);
  });

  test('a Markdown file keeps its front matter aside and names the headings the editor shows at level 3', async () => {
    host.on('read_docx_file', () => fileBytes('---\ntitle: T\n---\n#### Deep\n'));
    const editor = fakeEditor();
    expect(await loadDocumentWithReport('notes.md', editor)).toEqual({ record: null, leftOut: { deepHeadings: 1 }, aside: { frontMatter: '---\ntitle: T\n---\n' } });
    expect(editor.loads).toEqual([{ type: 'doc', content: [{ type: 'heading', attrs: { level: 3 }, content: [{ type: 'text', text: 'Deep' }] }] }]);
  });

  const utf16 = (text: string, littleEndian: boolean) => {
    const bytes = new Uint8Array(2 + text.length * 2);
    const view = new DataView(bytes.buffer);
    view.setUint16(0, 0xfeff, littleEndian);
    for (let i = 0; i < text.length; i++) view.setUint16(2 + i * 2, text.charCodeAt(i), littleEndian);
    return bytes;
  };
  test.each([
    ['Windows-1252', 'notes.txt', Uint8Array.of(0x43, 0x61, 0x66, 0xe9, 0x20, 0x80, 0x35, 0x0d, 0x0a, 0x93, 0x71, 0x94), 'Café €5', '\u201Cq\u201D', { windows1252: 1 }],
    ['Latin-1', 'notes.md', Uint8Array.of(0x4e, 0x61, 0xef, 0x76, 0x65, 0x0a, 0x0a, 0x23, 0x20, 0xc0), 'Naïve', 'À', { windows1252: 1 }],
    ['UTF-16 LE with its mark', 'notes.txt', utf16('Grüße\r\n\u4E2D\u6587', true), 'Grüße', '\u4E2D\u6587', { utf16le: 1 }],
    ['UTF-16 BE with its mark', 'notes.txt', utf16('Grüße\n\u4E2D\u6587', false), 'Grüße', '\u4E2D\u6587', { utf16be: 1 }],
  ])('a text file in %s opens, telling the encoding it was read in', async (_, path, bytes, first, second, leftOut) => {
    host.on('read_docx_file', () => fileBytes(bytes));
    const editor = fakeEditor();
    expect(await loadDocumentWithReport(path, editor)).toEqual({ record: null, leftOut });
    expect(JSON.stringify(editor.loads[0])).toContain(JSON.stringify(first).slice(1, -1));
    expect(JSON.stringify(editor.loads[0])).toContain(JSON.stringify(second).slice(1, -1));
  });

  test('a UTF-8 file, with or without its byte-order mark, tells nothing of its encoding', async () => {
    for (const text of ['Café', '\uFEFFCafé']) {
      host.on('read_docx_file', () => fileBytes(text));
      const editor = fakeEditor();
      expect(await loadDocumentWithReport('a.txt', editor)).toEqual({ record: null, leftOut: null });
      expect(editor.loads).toEqual([{ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'Café' }] }] }]);
    }
  });

  test('other files leave nothing out; the own format also gives its record', async () => {
    host.on('read_docx_file', () => fileBytes('text'));
    expect(await loadDocumentWithReport('a.txt', fakeEditor())).toEqual({ record: null, leftOut: null });
    host.on('read_folira_file', () => FOLIRA_TEXT);
    expect((await loadDocumentWithReport('a.folira', fakeEditor())).record?.meta.createdAt).toBe('c');
  });
});
