import { beforeEach, describe, expect, test } from 'vitest';
import { writeDocx, type DocNode } from '../conversions';
import { fakeEditor, fileBytes, useFakeHost } from '../testing/fake-host';
import { pngBytes } from '../testing/image-fixtures';
import { IMAGE_OPEN_FILTERS, isWritablePath, OPEN_FILTERS, openableExtensionsText, SAVE_FILTERS } from './formats';
import { loadDocumentWithReport } from './load-document';
import { saveDocumentToPath } from './save-document';

const host = useFakeHost();
const TREE: DocNode = { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'words' }] }] };

beforeEach(async () => {
  const docx = Array.from(await writeDocx({ getJSON: () => TREE }));
  host.on('read_folira_file', () => JSON.stringify({ v: 1, doc: TREE, meta: { createdAt: 'c' } }));
  // Word files and the text formats alike are read as bytes; the page decodes the text itself.
  host.on('read_docx_file', ({ path }) => (/\.docx$/i.test(String(path)) ? docx : fileBytes('words')));
  host.on('read_image_file', () => Array.from(pngBytes(2, 2)));
  for (const name of ['write_folira_file', 'write_docx_file', 'write_text_file']) host.on(name, () => null);
});

/** What a file of each name opens as and saves as: the host command that reads it, and the one Save writes it with. */
const FILES: [name: string, readWith: string | null, writeWith: string | null][] = [
  ['letter.folira', 'read_folira_file', 'write_folira_file'],
  ['REPORT.DOCX', 'read_docx_file', 'write_docx_file'],
  ['notes.md', 'read_docx_file', 'write_text_file'],
  ['notes.Markdown', 'read_docx_file', 'write_text_file'],
  ['notes.txt', 'read_docx_file', 'write_text_file'],
  ['letter.rtf', 'read_docx_file', null],
  ...['png', 'jpg', 'JPEG', 'gif', 'bmp', 'webp', 'tif', 'tiff', 'svg', 'ico'].map((extension): [string, string, null] => [`picture.${extension}`, 'read_image_file', null]),
  ['minutes.odt', null, null],
  ['readme', null, null],
];

const opens = async (path: string) => {
  host.calls.length = 0;
  await loadDocumentWithReport(path, fakeEditor());
  return host.namesCalled();
};

describe('what each file opens and saves as', () => {
  test.each(FILES)('%s is read with %s and saved with %s', async (name, readWith, writeWith) => {
    if (readWith) expect(await opens(name)).toEqual([readWith]);
    else await expect(opens(name)).rejects.toThrow('Unsupported file extension: ');

    host.calls.length = 0;
    const save = saveDocumentToPath(name, fakeEditor(TREE));
    if (writeWith) await save;
    else await expect(save).rejects.toThrow('Unsupported file extension for save: ');
    expect(host.namesCalled()).toEqual(writeWith ? [writeWith] : []);
    expect(isWritablePath(name)).toBe(writeWith !== null);
  });

  test.each([
    ['png', 'image/png'],
    ['jpg', 'image/jpeg'],
    ['jpeg', 'image/jpeg'],
    ['gif', 'image/gif'],
    ['bmp', 'image/bmp'],
    ['webp', 'image/webp'],
    ['tif', 'image/tiff'],
    ['tiff', 'image/tiff'],
    ['svg', 'image/svg+xml'],
    ['ico', 'image/x-icon'],
  ])('a .%s picture opens as a document holding a %s picture', async (extension, mime) => {
    const editor = fakeEditor();
    await loadDocumentWithReport(`scan.${extension.toUpperCase()}`, editor);
    const [doc] = editor.loads as DocNode[];
    expect(doc.content![0].content![0].attrs!.src).toMatch(new RegExp(`^data:${mime.replace('+', '\\+')};base64,`));
  });
});

describe('the dialogs offer what opens and what saves', () => {
  const ALL_FILES = { name: 'All files', extensions: ['*'] };
  const offered = (filters: readonly { extensions: string[] }[]) => filters.slice(1).flatMap((filter) => filter.extensions);

  test('the open dialog shows every file first, then each extension that opens under one filter, as the refusal names them', async () => {
    expect(OPEN_FILTERS[0]).toEqual(ALL_FILES);
    const extensions = offered(OPEN_FILTERS);
    expect(new Set(extensions).size).toBe(extensions.length);
    for (const extension of extensions) expect(await opens(`x.${extension}`)).toHaveLength(1);
    for (const [name, readWith] of FILES) {
      const extension = name.slice(name.lastIndexOf('.') + 1).toLowerCase();
      expect(extensions.includes(extension)).toBe(readWith !== null && name.includes('.'));
    }
    expect(openableExtensionsText()).toBe(`${extensions.slice(0, -1).map((e) => `.${e}`).join(', ')} and .${extensions.at(-1)}`);
  });

  test('the save dialog shows every file first, then each format Save writes by the extension it writes', async () => {
    expect(SAVE_FILTERS[0]).toEqual(ALL_FILES);
    for (const filter of SAVE_FILTERS.slice(1)) {
      expect(filter.extensions).toHaveLength(1);
      const [extension] = filter.extensions;
      expect(isWritablePath(`x.${extension}`)).toBe(true);
      expect(OPEN_FILTERS.some((open) => open.extensions.includes(extension))).toBe(true);
    }
    // And the format of each file Save writes is offered, whichever of its extensions the file has.
    for (const [name, , writeWith] of FILES) {
      const extension = name.slice(name.lastIndexOf('.') + 1).toLowerCase();
      const format = OPEN_FILTERS.find((open) => open.extensions.includes(extension));
      expect(SAVE_FILTERS.some((filter) => format?.extensions.includes(filter.extensions[0]))).toBe(writeWith !== null);
    }
  });

  test("the own format is named in the plural among files to open, in the singular as the file to save", () => {
    expect(OPEN_FILTERS[1]).toEqual({ name: 'QIRO Folira documents', extensions: ['folira'] });
    expect(SAVE_FILTERS[1]).toEqual({ name: 'QIRO Folira document', extensions: ['folira'] });
  });

  test('Replace Image offers the pictures that open as pictures, then every file', async () => {
    expect(IMAGE_OPEN_FILTERS[1]).toEqual(ALL_FILES);
    for (const extension of IMAGE_OPEN_FILTERS[0].extensions) expect(await opens(`x.${extension}`)).toEqual(['read_image_file']);
    const pictures = FILES.filter(([, readWith]) => readWith === 'read_image_file').map(([name]) => name.slice(name.lastIndexOf('.') + 1).toLowerCase());
    expect(IMAGE_OPEN_FILTERS[0].extensions).toEqual(pictures);
  });
});
