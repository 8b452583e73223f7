import type { default as Mammoth } from 'mammoth';
import { bytesToBase64 } from './base64';
import { guardWordPackage, isPictureLeftOut } from './docx-package-guard';
import { readPictureDimensions } from './image-dimensions';
import { MAX_DOCUMENT_PICTURE_PIXELS, MAX_IMAGE_BYTES, MAX_PICTURE_PIXELS } from './image-limit';
import { explainReaderFailure } from './word-file-problems';

const HIGHLIGHT_COLOURS = [
  'yellow', 'green', 'cyan', 'magenta', 'red', 'blue',
  'darkBlue', 'darkCyan', 'darkGreen', 'darkMagenta', 'darkRed', 'darkYellow',
  'darkGray', 'lightGray', 'white', 'black',
];

/** Added ahead of the reader's own mapping: underline, and each Word highlight colour as a styled mark. */
export const DOCX_HIGHLIGHT_STYLEMAP: readonly string[] = [
  'u => u',
  ...HIGHLIGHT_COLOURS.map(
    (name) => `highlight[color='${name}'] => mark[style='background-color: ${name.toLowerCase()}']`,
  ),
];

type MammothModule = typeof Mammoth;

/** What the reader tells of a picture; its alt text is the description, or the title when that is blank. */
interface ReaderImage {
  contentType: string;
  altText?: string;
  readAsArrayBuffer(): Promise<Uint8Array | ArrayBuffer>;
}

/** What an import gives: the body's HTML, and how many pictures were left out for their size. */
export interface DocxImport {
  html: string;
  picturesLeftOut: number;
}

let mammothLoad: Promise<MammothModule> | undefined;

/** The reader library, fetched on the first import only. */
function loadMammoth(): Promise<MammothModule> {
  mammothLoad ??= import('mammoth').then((module) => (module as { default?: MammothModule }).default ?? (module as unknown as MammothModule));
  // A failed load is not cached, so a later import can try again.
  mammothLoad.catch(() => (mammothLoad = undefined));
  return mammothLoad;
}

/** Thrown for a picture left out, which makes the reader drop that picture. */
class PictureLeftOut extends Error {}

/** Each picture as a data URL, counting the ones left out for their size in bytes or in pixels. */
function pictureConverter(leftOut: { count: number }) {
  let pixelsTaken = 0;
  return async (image: ReaderImage): Promise<{ src: string; alt?: string }> => {
    const read = await image.readAsArrayBuffer();
    const data = read instanceof Uint8Array ? read : new Uint8Array(read);
    const size = readPictureDimensions(data);
    const pixels = size ? size.width * size.height : 0;
    if (isPictureLeftOut(data) || pixels > MAX_PICTURE_PIXELS || pixelsTaken + pixels > MAX_DOCUMENT_PICTURE_PIXELS) {
      leftOut.count += 1;
      throw new PictureLeftOut();
    }
    pixelsTaken += pixels;
    // Encoded here: the platform's own Base64 is far faster than the reader's script encoder.
    const base64 = bytesToBase64(data);
    const src = `data:${image.contentType};base64,${base64}`;
    return image.altText ? { src, alt: image.altText } : { src };
  };
}

/**
 * Reads a .docx file. The package is checked and unpacked first, so a damaged
 * or hostile file fails with a plain message before the reader library runs;
 * pictures above the image limit are left out and counted.
 */
export async function readDocx(bytes: Uint8Array | ArrayBuffer | ArrayLike<number>): Promise<DocxImport> {
  const data = await guardWordPackage(toUint8Array(bytes), MAX_IMAGE_BYTES);
  const mammoth = await loadMammoth();
  const buffer = data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength) as ArrayBuffer;
  // The browser build reads `arrayBuffer`, the Node build `buffer`; both take the same bytes.
  const input = { arrayBuffer: buffer, buffer: data } as unknown as Parameters<MammothModule['convertToHtml']>[0];
  const leftOut = { count: 0 };
  let result;
  try {
    result = await mammoth.convertToHtml(input, {
      styleMap: [...DOCX_HIGHLIGHT_STYLEMAP],
      convertImage: mammoth.images.imgElement(pictureConverter(leftOut)),
      // A document must not make the reader fetch files it merely names.
      externalFileAccess: false,
    });
  } catch (error) {
    throw explainReaderFailure(error);
  }
  return { html: result.value, picturesLeftOut: leftOut.count };
}

/** The HTML of a .docx file's body. */
export async function readDocxToHTML(bytes: Uint8Array | ArrayBuffer | ArrayLike<number>): Promise<string> {
  return (await readDocx(bytes)).html;
}

function toUint8Array(bytes: Uint8Array | ArrayBuffer | ArrayLike<number>): Uint8Array {
  if (bytes instanceof Uint8Array) return bytes;
  if (bytes instanceof ArrayBuffer) return new Uint8Array(bytes);
  return Uint8Array.from(bytes);
}
