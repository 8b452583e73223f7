// The document formats the program knows: one row each. The dialogs' filters, the list of
// extensions it can open, the MIME types and the open and save dispatch are all read from here.
import type { ExistingMeta, FoliraDoc } from '../conversions/folira';
import type { KeptAside } from '../conversions/kept-aside';
import type { LeftOut } from '../conversions/left-out';
import { loadDocumentFormats } from './document-formats-on-demand';
import type { EditorContent, EditorLike } from './editor-shapes';
import { getExtension } from './paths';
import { spokenList } from './spoken-list';

/** What reading a file gives, before the editor is touched. */
export interface ReadDocument {
  content: EditorContent;
  /** The parsed record of the own format; null for every other. */
  record: FoliraDoc | null;
  /** What the file held that the document does not; null when nothing was left out. */
  leftOut: LeftOut | null;
  /** What the file held beside the document, for a save in its format to write back; absent when nothing. */
  aside?: KeptAside;
  /** Why the document is more than the window is made to hold, when it is: it opens, and the open says so. */
  overBudget?: string;
}

export interface DocumentFormat {
  /** Its filter's name in the save dialog, and in the open dialog unless `openLabel` names it there. */
  label: string;
  /** Its filter's name in the open dialog, where that differs from `label`. */
  openLabel?: string;
  /** Each extension, lower case without the dot, with its MIME type; a save writes the first. */
  types: Readonly<Record<string, string>>;
  read(path: string): Promise<ReadDocument>;
  /** Absent where the program cannot write the format, so Save never writes over a file of it. */
  write?(path: string, editor: EditorLike, existingMeta?: ExistingMeta, aside?: KeptAside): Promise<void>;
}

export interface DialogFilter {
  name: string;
  extensions: string[];
}

// The readers and writers load with their chunk, on first use.
const codecs = loadDocumentFormats;

export const DOCUMENT_FORMATS = {
  folira: {
    label: 'QIRO Folira document',
    openLabel: 'QIRO Folira documents',
    types: { folira: 'application/vnd.qiro.folira+json' },
    read: async (path) => (await codecs()).readFolira(path),
    write: async (path, editor, existingMeta) => (await codecs()).writeFolira(path, editor, existingMeta),
  },
  docx: {
    label: 'Microsoft Word',
    types: { docx: 'application/vnd.openxmlformats-officedocument.wordprocessingml.document' },
    read: async (path) => (await codecs()).readWord(path),
    write: async (path, editor) => (await codecs()).writeWord(path, editor),
  },
  markdown: {
    label: 'Markdown',
    types: { md: 'text/markdown', markdown: 'text/markdown' },
    read: async (path) => (await codecs()).readMarkdown(path),
    write: async (path, editor, _existingMeta, aside) => (await codecs()).writeMarkdown(path, editor, aside),
  },
  text: {
    label: 'Plain text',
    types: { txt: 'text/plain' },
    read: async (path) => (await codecs()).readPlainText(path),
    write: async (path, editor) => (await codecs()).writePlainText(path, editor),
  },
  rtf: {
    label: 'Rich Text Format',
    types: { rtf: 'application/rtf' },
    read: async (path) => (await codecs()).readRtf(path),
  },
  image: {
    label: 'Images',
    types: {
      png: 'image/png',
      jpg: 'image/jpeg',
      jpeg: 'image/jpeg',
      gif: 'image/gif',
      bmp: 'image/bmp',
      webp: 'image/webp',
      tif: 'image/tiff',
      tiff: 'image/tiff',
      svg: 'image/svg+xml',
      ico: 'image/x-icon',
    },
    read: async (path) => (await codecs()).readImage(path),
  },
} as const satisfies Record<string, DocumentFormat>;

const FORMATS: readonly DocumentFormat[] = Object.values(DOCUMENT_FORMATS);

const ALL_FILES: DialogFilter = { name: 'All files', extensions: ['*'] };

const extensionsOf = (format: DocumentFormat) => Object.keys(format.types);

/** The format of a file, by its extension in any letter case; undefined for one the program does not know. */
export function formatOfPath(path: string): DocumentFormat | undefined {
  return formatOfExtension(getExtension(path));
}

function formatOfExtension(extension: string): DocumentFormat | undefined {
  const lower = extension.toLowerCase();
  return FORMATS.find((format) => Object.hasOwn(format.types, lower));
}

/** Whether Save may write a file at this path: its format is known and has a writer. */
export function isWritablePath(path: string): boolean {
  return isWritableExtension(getExtension(path));
}

/** Whether Save writes files with this extension, in any letter case. */
export function isWritableExtension(extension: string): boolean {
  return formatOfExtension(extension)?.write !== undefined;
}

/** The extension a save of the format writes. */
export function savedExtensionOf(format: DocumentFormat): string {
  return extensionsOf(format)[0];
}

/** The open dialog's filters: every file first, then each format with all its extensions. */
export const OPEN_FILTERS: readonly DialogFilter[] = [
  ALL_FILES,
  ...FORMATS.map((format) => ({ name: format.openLabel ?? format.label, extensions: extensionsOf(format) })),
];

/** The save dialog's filters: every file first, then each format it writes, with the extension it writes. */
export const SAVE_FILTERS: readonly DialogFilter[] = [
  ALL_FILES,
  ...FORMATS.filter((format) => format.write).map((format) => ({ name: format.label, extensions: [savedExtensionOf(format)] })),
];

/** Replace Image's open dialog: every picture type the application reads. */
export const IMAGE_OPEN_FILTERS: readonly DialogFilter[] = [
  { name: DOCUMENT_FORMATS.image.label, extensions: extensionsOf(DOCUMENT_FORMATS.image) },
  ALL_FILES,
];

/** Extensions of image files that open as a document holding the image. */
export const IMAGE_EXTENSIONS: ReadonlySet<string> = new Set(extensionsOf(DOCUMENT_FORMATS.image));

export function imageMimeFor(extension: string): string | undefined {
  const { types } = DOCUMENT_FORMATS.image;
  return Object.hasOwn(types, extension) ? types[extension as keyof typeof types] : undefined;
}

/** Every extension the program opens, as a sentence lists them: ".folira, .docx, … and .ico". */
export function openableExtensionsText(): string {
  return spokenList(FORMATS.flatMap(extensionsOf).map((extension) => `.${extension}`));
}
