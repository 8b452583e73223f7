import { bytesToBase64 } from '../conversions/base64';
import type { DocNode } from '../conversions';
import { readImageFile } from './host-commands';
import { imagePixelsProblem, imageTooLargeMessage, MAX_IMAGE_BYTES } from './file-types';
import { imageMimeFor } from './formats';
import { basenameOf } from './paths';

/** The image file at `path` as a data URL; fails above the 20 MB cap, and for a picture too large to draw. */
export async function readImageAsDataURL(path: string): Promise<string> {
  const mime = imageMimeFor(path.slice(path.lastIndexOf('.') + 1).toLowerCase());
  const bytes = await readImageFile(path);
  if (bytes.length > MAX_IMAGE_BYTES) throw new Error(imageTooLargeMessage(bytes.length));
  const problem = imagePixelsProblem(bytes);
  if (problem) throw new Error(problem);
  return `data:${mime};base64,${bytesToBase64(bytes)}`;
}

/** A document of one paragraph holding the image, its file name as alternative text. */
export function imageDocument(src: string, path: string): DocNode {
  return {
    type: 'doc',
    content: [{ type: 'paragraph', content: [{ type: 'image', attrs: { src, alt: basenameOf(path) } }] }],
  };
}
