// The pictures a document may bring to the page, counted at every place they appear: a picture named
// a hundred times is drawn, and held, a hundred times.
import { dataUrlBytes } from '../data-url';
import type { LeftOutKind } from '../left-out';
import { MAX_IMAGE_BYTES, MAX_PICTURE_PIXELS } from '../image-limit';
import { picturePixels } from '../picture-pixels';
import { PAGE_HARD_BOUND, pageCost } from './limits';

/** Why a picture is left out: too large for the page, or of a size that cannot be read, so not drawn safely. */
export type PictureLoss = Extract<LeftOutKind, 'largePictures' | 'unshownPictures'>;

export type PictureVerdict = 'kept' | PictureLoss;

/** The pictures left out, by why. */
export type PictureLosses = Record<PictureLoss, number>;

export const noPictureLosses = (): PictureLosses => ({ largePictures: 0, unshownPictures: 0 });

/** What pictures bring to the page: their data, and the pixels they are drawn with. */
export interface PictureData {
  bytes: number;
  pixels: number;
}

const BASE64_HEADER = /;\s*base64\s*$/i;
const HEX_DIGIT = /[0-9a-fA-F]/;

/** The bytes of the UTF-8 form of `text` from `from`, each escape of a byte (`%41`) counted as the one byte it stands for. */
function utf8Bytes(text: string, from: number): number {
  let bytes = 0;
  for (let i = from; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (code === 0x25 && HEX_DIGIT.test(text[i + 1] ?? '') && HEX_DIGIT.test(text[i + 2] ?? '')) {
      bytes += 1;
      i += 2;
    } else if (code < 0x80) bytes += 1;
    else if (code < 0x800) bytes += 2;
    else if (code >= 0xd800 && code < 0xdc00 && i + 1 < text.length) {
      bytes += 4; // a surrogate pair
      i += 1;
    } else bytes += 3;
  }
  return bytes;
}

/** The bytes a data URL stands for, read without decoding it: exact for plain Base64 and for text, as the browser reads it. */
export function dataUrlSize(src: string): number {
  const comma = src.indexOf(',');
  if (!BASE64_HEADER.test(src.slice(0, Math.max(comma, 0)))) return utf8Bytes(src, comma + 1);
  const body = src.length - comma - 1;
  const padding = src.endsWith('==') ? 2 : src.endsWith('=') ? 1 : 0;
  return Math.floor(((body - padding) * 3) / 4);
}

function dataUrlPixels(src: string): number | undefined {
  try {
    return picturePixels(dataUrlBytes(src));
  } catch {
    return undefined; // not a data URL the window can read
  }
}

/** The pixels of the picture of this data URL, remembered for the last few: a document shows one picture at many places. */
const measured = new Map<string, number | undefined>();
const REMEMBERED = 64;

export function dataUrlPicturePixels(src: string): number | undefined {
  if (!measured.has(src)) {
    if (measured.size >= REMEMBERED) measured.delete(measured.keys().next().value!);
    measured.set(src, dataUrlPixels(src));
  }
  return measured.get(src);
}

/**
 * Why a picture of this size cannot be taken at all, whatever document it joins: beyond the image limit, of
 * more pixels than a picture may have, or of pixels that cannot be read; null when it can.
 */
export function pictureLoss(bytes: number, pixels: () => number | undefined): { loss: PictureLoss } | { pixels: number } {
  if (bytes > MAX_IMAGE_BYTES) return { loss: 'largePictures' };
  const counted = pixels();
  if (counted === undefined) return { loss: 'unshownPictures' };
  if (counted > MAX_PICTURE_PIXELS) return { loss: 'largePictures' };
  return { pixels: counted };
}

/** The pictures of one document, in the order they appear: each kept while the pictures together stay within the window's bound. */
export class PictureBudget {
  readonly taken: PictureData = { bytes: 0, pixels: 0 };

  /** Whether the picture of these bytes, at its next place in the document, is kept; a kept one is counted. */
  take(data: Uint8Array): PictureVerdict {
    return this.judge(data.length, () => picturePixels(data));
  }

  /** `take` for a picture given as a data URL; one too large is not even decoded. */
  takeDataUrl(src: string): PictureVerdict {
    return this.judge(dataUrlSize(src), () => dataUrlPicturePixels(src));
  }

  private judge(bytes: number, measure: () => number | undefined): PictureVerdict {
    if (pageCost({ pictureBytes: this.taken.bytes + bytes }) > PAGE_HARD_BOUND) return 'largePictures';
    const verdict = pictureLoss(bytes, measure);
    if ('loss' in verdict) return verdict.loss;
    const after = { bytes: this.taken.bytes + bytes, pixels: this.taken.pixels + verdict.pixels };
    if (pageCost({ pictureBytes: after.bytes, picturePixels: after.pixels }) > PAGE_HARD_BOUND) return 'largePictures';
    Object.assign(this.taken, after);
    return 'kept';
  }
}
