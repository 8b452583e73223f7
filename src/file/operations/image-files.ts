import { dataUrlBytes } from '../conversions/data-url';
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

/** The stored bytes of an image source: decoded from a data URL, or fetched from its address. */
export async function imageSourceBytes(src: string): Promise<Uint8Array> {
  if (src.startsWith('data:')) return dataUrlBytes(src);
  const response = await fetch(src);
  if (!response.ok) throw new Error(`Failed to fetch image (${response.status})`);
  return new Uint8Array(await response.arrayBuffer());
}
