import { base64ToBytes } from '../conversions/base64';
import { basenameOf } from './paths';
import { imageMimeFor } from './formats';
import { readImageAsDataURL } from './image-document';

/** A picture file read for the document: its data URL and its file name. */
export interface ImageFile {
  src: string;
  name: string;
}

/** The text after the path's last dot, lower case; the whole path when it has none. */
function lastDotExtension(path: string): string {
  return path.slice(path.lastIndexOf('.') + 1).toLowerCase();
}

/** Reads a picture file as a data URL; refuses types without a MIME type and files over 20 MB. */
export async function readImageFileAsSource(path: string): Promise<ImageFile> {
  const extension = lastDotExtension(path);
  if (imageMimeFor(extension) === undefined) throw new Error(`Unsupported image format: .${extension}`);
  return { src: await readImageAsDataURL(path), name: basenameOf(path.replaceAll('\\', '/')) };
}

const DATA_URL_IMAGE_SUBTYPE = /^data:image\/([a-z+]+);/i;

/** The extension Save Image As proposes for an image source; "png" when nothing better is known. */
export function defaultImageExtension(src: string): string {
  if (src.startsWith('data:')) {
    const subtype = DATA_URL_IMAGE_SUBTYPE.exec(src)?.[1];
    if (!subtype) return 'png';
    return subtype === 'jpeg' ? 'jpg' : subtype;
  }
  let path: string;
  try {
    path = new URL(src).pathname;
  } catch {
    return 'png';
  }
  // A path whose last part has no dot has no extension to offer.
  const extension = lastDotExtension(path);
  return extension !== '' && extension.length <= 5 && !extension.includes('/') ? extension : 'png';
}

const HEX_DIGIT = /^[0-9a-f]{2}$/i;
const PERCENT = 0x25;

/**
 * Percent-decoding over the UTF-8 form of the text, as the browser reads a data URL:
 * characters outside ASCII stay their UTF-8 bytes and each escape gives its byte.
 */
function percentDecodeToBytes(text: string): Uint8Array {
  const encoded = new TextEncoder().encode(text);
  const out = new Uint8Array(encoded.length);
  let o = 0;
  for (let i = 0; i < encoded.length; i++) {
    const hex = encoded[i] === PERCENT ? String.fromCharCode(encoded[i + 1] ?? 0, encoded[i + 2] ?? 0) : '';
    if (HEX_DIGIT.test(hex)) {
      out[o++] = parseInt(hex, 16);
      i += 2;
    } else {
      out[o++] = encoded[i];
    }
  }
  return out.subarray(0, o);
}

/** Whether the header's media type closes with the Base64 mark (";base64", any case, spaces allowed). */
function isBase64Header(header: string): boolean {
  return /;\s*base64$/i.test(header.replace(/ +$/, ''));
}

/**
 * The exact bytes a data URL stands for, Base64 or not: a picture saved from the
 * document is the picture the page shows.
 */
export function dataUrlBytes(src: string): Uint8Array {
  const comma = src.indexOf(',');
  if (comma < 0) throw new Error('Malformed data URL');
  const header = src.slice('data:'.length, comma);
  const body = percentDecodeToBytes(src.slice(comma + 1));
  if (!isBase64Header(header)) return body;
  return base64ToBytes(new TextDecoder('latin1').decode(body));
}

/** The stored bytes of an image source: decoded from a data URL, or fetched from its address. */
export async function imageSourceBytes(src: string): Promise<Uint8Array> {
  if (src.startsWith('data:')) return dataUrlBytes(src);
  const response = await fetch(src);
  if (!response.ok) throw new Error(`Failed to fetch image (${response.status})`);
  return new Uint8Array(await response.arrayBuffer());
}
