// The pictures a document may bring to the page, counted at every place they appear: a picture named
// a hundred times is drawn, and held, a hundred times.
import { dataUrlBytes } from '../data-url';
import type { LeftOutKind } from '../left-out';
import { MAX_DOCUMENT_PICTURE_ELEMENTS, MAX_DOCUMENT_PICTURE_PIXELS, MAX_IMAGE_BYTES, MAX_PICTURE_ELEMENTS, MAX_PICTURE_PIXELS } from '../image-limit';
import { pictureCost, type PictureCost } from '../picture-pixels';
import { DOCUMENT_LIMITS } from './limits';

/** Why a picture is left out: too large for the page, or of a size that cannot be read or too costly to draw, so not drawn safely. */
export type PictureLoss = Extract<LeftOutKind, 'largePictures' | 'unshownPictures'>;

export type PictureVerdict = 'kept' | PictureLoss;

/** The pictures left out, by why. */
export type PictureLosses = Record<PictureLoss, number>;

export const noPictureLosses = (): PictureLosses => ({ largePictures: 0, unshownPictures: 0 });

const BASE64_HEADER = /;\s*base64\s*$/i;

/** The bytes a data URL stands for, read without decoding it: exact for plain Base64, at least as many otherwise. */
function dataUrlSizeBound(src: string): number {
  const comma = src.indexOf(',');
  const body = src.length - comma - 1;
  if (!BASE64_HEADER.test(src.slice(0, Math.max(comma, 0)))) return body;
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

/** The pictures of one document, in the order they appear. */
export class PictureBudget {
  private bytes = 0;
  private pixels = 0;
  private elements = 0;
  private readonly measured = new Map<string, PictureCost | undefined>();

  /** Whether the picture of these bytes, at its next place in the document, is kept; a kept one is counted. */
  take(data: Uint8Array): PictureVerdict {
    return this.judge(data.length, () => pictureCost(data));
  }

  /** `take` for a picture given as a data URL; one too large for the budget is not even decoded. */
  takeDataUrl(src: string): PictureVerdict {
    return this.judge(dataUrlSizeBound(src), () => {
      if (!this.measured.has(src)) this.measured.set(src, dataUrlCost(src));
      return this.measured.get(src);
    });
  }

  private judge(size: number, measure: () => PictureCost | undefined): PictureVerdict {
    if (size > MAX_IMAGE_BYTES || this.bytes + size > DOCUMENT_LIMITS.pictureBytes) return 'largePictures';
    const cost = measure();
    if (cost === undefined) return 'unshownPictures';
    if (cost.pixels > MAX_PICTURE_PIXELS || this.pixels + cost.pixels > MAX_DOCUMENT_PICTURE_PIXELS) return 'largePictures';
    if (cost.elements > MAX_PICTURE_ELEMENTS || this.elements + cost.elements > MAX_DOCUMENT_PICTURE_ELEMENTS) return 'unshownPictures';
    this.bytes += size;
    this.pixels += cost.pixels;
    this.elements += cost.elements;
    return 'kept';
  }
}
