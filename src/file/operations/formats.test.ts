import { expect, test } from 'vitest';
import {
  DOCUMENT_FORMATS,
  formatOfPath,
  IMAGE_EXTENSIONS,
  IMAGE_OPEN_FILTERS,
  imageMimeFor,
  isWritablePath,
  OPEN_FILTERS,
  openableExtensionsText,
  SAVE_FILTERS,
} from './formats';

test("the open dialog lists every file, then each format with all its extensions; the own format's name is plural there", () => {
  expect(OPEN_FILTERS).toEqual([
    { name: 'All files', extensions: ['*'] },
    { name: 'QIRO Folira documents', extensions: ['folira'] },
    { name: 'Microsoft Word', extensions: ['docx'] },
    { name: 'Markdown', extensions: ['md', 'markdown'] },
    { name: 'Plain text', extensions: ['txt'] },
    { name: 'Rich Text Format', extensions: ['rtf'] },
    { name: 'Images', extensions: ['png', 'jpg', 'jpeg', 'gif', 'bmp', 'webp', 'tif', 'tiff', 'svg', 'ico'] },
  ]);
  expect(IMAGE_OPEN_FILTERS).toEqual([OPEN_FILTERS[6], OPEN_FILTERS[0]]);
});

test('the save dialog lists only the formats the program writes, each with the extension it writes', () => {
  expect(SAVE_FILTERS).toEqual([
    { name: 'All files', extensions: ['*'] },
    { name: 'QIRO Folira document', extensions: ['folira'] },
    { name: 'Microsoft Word', extensions: ['docx'] },
    { name: 'Markdown', extensions: ['md'] },
    { name: 'Plain text', extensions: ['txt'] },
  ]);
});

test('the list of extensions the program opens names every one it opens', () => {
  expect(openableExtensionsText()).toBe('.folira, .docx, .md, .markdown, .txt, .rtf, .png, .jpg, .jpeg, .gif, .bmp, .webp, .tif, .tiff, .svg and .ico');
  for (const filter of OPEN_FILTERS.slice(1)) {
    for (const extension of filter.extensions) expect(openableExtensionsText()).toContain(`.${extension}`);
  }
});

test.each([
  ['C:\\d\\REPORT.DOCX', DOCUMENT_FORMATS.docx, true],
  ['/d/notes.markdown', DOCUMENT_FORMATS.markdown, true],
  ['/d/a.folira', DOCUMENT_FORMATS.folira, true],
  ['/d/letter.rtf', DOCUMENT_FORMATS.rtf, false],
  ['/d/scan.TIFF', DOCUMENT_FORMATS.image, false],
  ['/d/readme', undefined, false],
  ['/d/minutes.odt', undefined, false],
])('%s is of its format; Save may write it: %s', (path, format, writable) => {
  expect(formatOfPath(path)).toBe(format);
  expect(isWritablePath(path)).toBe(writable);
});

test('every picture type has its MIME type; nothing else has one', () => {
  expect([...IMAGE_EXTENSIONS].map((extension) => [extension, imageMimeFor(extension)])).toEqual([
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
  ]);
  expect(imageMimeFor('docx')).toBeUndefined();
  expect(imageMimeFor('toString')).toBeUndefined();
});
