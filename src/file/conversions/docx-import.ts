import type { default as Mammoth } from 'mammoth';
import { bytesToBase64 } from './base64';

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

let mammothLoad: Promise<MammothModule> | undefined;

/** The reader library, fetched on the first import only. */
function loadMammoth(): Promise<MammothModule> {
  mammothLoad ??= import('mammoth').then((module) => (module as { default?: MammothModule }).default ?? (module as unknown as MammothModule));
  // A failed load is not cached, so a later import can try again.
  mammothLoad.catch(() => (mammothLoad = undefined));
  return mammothLoad;
}

async function imageConverter(image: ReaderImage): Promise<{ src: string; alt?: string }> {
  // The bytes, encoded here: the platform's own Base64 is far faster than the reader's script encoder.
  const data = await image.readAsArrayBuffer();
  const base64 = bytesToBase64(data instanceof Uint8Array ? data : new Uint8Array(data));
  const src = `data:${image.contentType};base64,${base64}`;
  return image.altText ? { src, alt: image.altText } : { src };
}

/** The HTML of a .docx file's body. */
export async function readDocxToHTML(bytes: Uint8Array | ArrayBuffer | ArrayLike<number>): Promise<string> {
  const mammoth = await loadMammoth();
  const data = toUint8Array(bytes);
  const buffer = data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength) as ArrayBuffer;
  // The browser build reads `arrayBuffer`, the Node build `buffer`; both take the same bytes.
  const input = { arrayBuffer: buffer, buffer: data } as unknown as Parameters<MammothModule['convertToHtml']>[0];
  const result = await mammoth.convertToHtml(input, {
    styleMap: [...DOCX_HIGHLIGHT_STYLEMAP],
    convertImage: mammoth.images.imgElement(imageConverter),
    // A document must not make the reader fetch files it merely names.
    externalFileAccess: false,
  });
  return result.value;
}

function toUint8Array(bytes: Uint8Array | ArrayBuffer | ArrayLike<number>): Uint8Array {
  if (bytes instanceof Uint8Array) return bytes;
  if (bytes instanceof ArrayBuffer) return new Uint8Array(bytes);
  return Uint8Array.from(bytes);
}
