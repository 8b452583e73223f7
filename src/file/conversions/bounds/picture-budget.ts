// The pictures a document may bring to the page, counted at every place they appear: a picture named
// a hundred times is drawn, and held, a hundred times.
import { dataUrlBytes } from '../data-url';
import type { LeftOutKind } from '../left-out';
import { MAX_DOCUMENT_PICTURE_ELEMENTS, MAX_IMAGE_BYTES, MAX_PICTURE_ELEMENTS, MAX_PICTURE_PIXELS } from '../image-limit';
import { pictureCost, type PictureCost } from '../picture-pixels';
import { PAGE_HARD_BOUND, pageCost } from './limits';

/** Why a picture is left out: too large for the page, or of a size that cannot be read or too costly to draw, so not drawn safely. */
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

function dataUrlCost(src: string): PictureCost | undefined {
  try {
    return pictureCost(dataUrlBytes(src));
  } catch {
    return undefined; // not a data URL the window can read
  }
}

/** What drawing the picture of this data URL costs, remembered for the last few: a document shows one picture at many places. */
const measured = new Map<string, PictureCost | undefined>();
const REMEMBERED = 64;

export function dataUrlPictureCost(src: string): PictureCost | undefined {
  if (!measured.has(src)) {
    if (measured.size >= REMEMBERED) measured.delete(measured.keys().next().value!);
    measured.set(src, dataUrlCost(src));
  }
  return measured.get(src);
}

/**
 * Why a picture of this size cannot be taken at all, whatever document it joins: beyond the image limit, of
 * more pixels or shapes than a picture may have, or of a size that cannot be read; else what drawing it costs.
 */
export function pictureLoss(bytes: number, measure: () => PictureCost | undefined): { loss: PictureLoss } | { cost: PictureCost } {
  if (bytes > MAX_IMAGE_BYTES) return { loss: 'largePictures' };
  const cost = measure();
  if (cost === undefined) return { loss: 'unshownPictures' };
  if (cost.pixels > MAX_PICTURE_PIXELS) return { loss: 'largePictures' };
  if (cost.elements > MAX_PICTURE_ELEMENTS) return { loss: 'unshownPictures' };
  return { cost };
}

/** The pictures of one document, in the order they appear: each kept while the pictures together stay within the window's bound. */
export class PictureBudget {
  readonly taken: PictureData = { bytes: 0, pixels: 0 };
  private elements = 0;

  /** Whether the picture of these bytes, at its next place in the document, is kept; a kept one is counted. */
  take(data: Uint8Array): PictureVerdict {
    return this.judge(data.length, () => pictureCost(data));
  }

  /** `take` for a picture given as a data URL; one too large is not even decoded. */
  takeDataUrl(src: string): PictureVerdict {
    return this.judge(dataUrlSize(src), () => dataUrlPictureCost(src));
  }

  private judge(bytes: number, measure: () => PictureCost | undefined): PictureVerdict {
    if (pageCost({ pictureBytes: this.taken.bytes + bytes }) > PAGE_HARD_BOUND) return 'largePictures';
    const verdict = pictureLoss(bytes, measure);
    if ('loss' in verdict) return verdict.loss;
    if (this.elements + verdict.cost.elements > MAX_DOCUMENT_PICTURE_ELEMENTS) return 'unshownPictures';
    const after = { bytes: this.taken.bytes + bytes, pixels: this.taken.pixels + verdict.cost.pixels };
    if (pageCost({ pictureBytes: after.bytes, picturePixels: after.pixels }) > PAGE_HARD_BOUND) return 'largePictures';
    Object.assign(this.taken, after);
    this.elements += verdict.cost.elements;
    return 'kept';
  }
}
