import { MAX_IMAGE_SIZE_TEXT } from '../conversions/image-limit';

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export const OPEN_FILTERS: readonly DialogFilter[] = [
  { name: 'All files', extensions: ['*'] },
  { name: 'QIRO Folira documents', extensions: ['folira'] },
  { name: 'Microsoft Word', extensions: ['docx'] },
  { name: 'Markdown', extensions: ['md', 'markdown'] },
  { name: 'Plain text', extensions: ['txt'] },
  { name: 'Rich Text Format', extensions: ['rtf'] },
  { name: 'Images', extensions: ['png', 'jpg', 'jpeg', 'gif', 'bmp', 'webp', 'tif', 'tiff', 'svg', 'ico'] },
];

export const SAVE_FILTERS: readonly DialogFilter[] = [
  { name: 'All files', extensions: ['*'] },
  { name: 'QIRO Folira document', extensions: ['folira'] },
  { name: 'Microsoft Word', extensions: ['docx'] },
  { name: 'Markdown', extensions: ['md'] },
  { name: 'Plain text', extensions: ['txt'] },
];

/** Replace Image's open dialog: every picture type the application reads. */
export const IMAGE_OPEN_FILTERS: readonly DialogFilter[] = [
  { name: 'Images', extensions: ['png', 'jpg', 'jpeg', 'gif', 'bmp', 'webp', 'tif', 'tiff', 'svg', 'ico'] },
  { name: 'All files', extensions: ['*'] },
];

/** Save Image As's save dialog. */
export const IMAGE_SAVE_FILTERS: readonly DialogFilter[] = [
  { name: 'Images', extensions: ['png', 'jpg', 'jpeg', 'gif', 'bmp', 'webp'] },
  { name: 'All files', extensions: ['*'] },
];

const IMAGE_MIME_TYPES: Readonly<Record<string, string>> = {
  png: 'image/png',
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  gif: 'image/gif',
  webp: 'image/webp',
  bmp: 'image/bmp',
  tif: 'image/tiff',
  tiff: 'image/tiff',
  svg: 'image/svg+xml',
  ico: 'image/x-icon',
};

/** Extensions of image files that open as a document holding the image. */
export const IMAGE_EXTENSIONS: ReadonlySet<string> = new Set(Object.keys(IMAGE_MIME_TYPES));

export { MAX_IMAGE_BYTES } from '../conversions/image-limit';

export function imageMimeFor(extension: string): string | undefined {
  return Object.hasOwn(IMAGE_MIME_TYPES, extension) ? IMAGE_MIME_TYPES[extension] : undefined;
}

export function imageTooLargeMessage(byteCount: number): string {
  return `Image is ${(byteCount / 1048576).toFixed(1)} MB \u2014 Folira can open images up to ${MAX_IMAGE_SIZE_TEXT}.`;
}

/** Tells that a Word file opened without some of its pictures; null when none was left out. */
export function picturesLeftOutMessage(count: number, fileName: string): string | null {
  if (count === 0) return null;
  const pictures = count === 1 ? `1 picture larger than ${MAX_IMAGE_SIZE_TEXT} was` : `${count} pictures larger than ${MAX_IMAGE_SIZE_TEXT} were`;
  return `${pictures} left out of ${fileName}; the rest of the document is open.`;
}
