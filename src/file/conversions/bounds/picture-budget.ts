// The pictures a document may bring to the page, counted at every place they appear: a picture named
// a hundred times is drawn, and held, a hundred times.
import { dataUrlBytes } from '../data-url';
import type { LeftOutKind } from '../left-out';
import { MAX_DOCUMENT_PICTURE_PIXELS, MAX_IMAGE_BYTES, MAX_PICTURE_PIXELS } from '../image-limit';
import { picturePixels } from '../picture-pixels';
import { DOCUMENT_LIMITS } from './limits';

/** Why a picture is left out: too large for the page, or of a size that cannot be read, so not drawn safely. */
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

function dataUrlPixels(src: string): number | undefined {
  try {
    return picturePixels(dataUrlBytes(src));
  } catch {
    return undefined; // not a data URL the window can read
  }
}

/** The pictures of one document, in the order they appear. */
export class PictureBudget {
  private bytes = 0;
  private pixels = 0;
  private readonly measured = new Map<string, number | undefined>();

  /** Whether the picture of these bytes, at its next place in the document, is kept; a kept one is counted. */
  take(data: Uint8Array): PictureVerdict {
    return this.judge(data.length, () => picturePixels(data));
  }

  /** `take` for a picture given as a data URL; one too large for the budget is not even decoded. */
  takeDataUrl(src: string): PictureVerdict {
    return this.judge(dataUrlSizeBound(src), () => {
      if (!this.measured.has(src)) this.measured.set(src, dataUrlPixels(src));
      return this.measured.get(src);
    });
  }

  private judge(size: number, measure: () => number | undefined): PictureVerdict {
    if (size > MAX_IMAGE_BYTES || this.bytes + size > DOCUMENT_LIMITS.pictureBytes) return 'largePictures';
    const pixels = measure();
    if (pixels === undefined) return 'unshownPictures';
    if (pixels > MAX_PICTURE_PIXELS || this.pixels + pixels > MAX_DOCUMENT_PICTURE_PIXELS) return 'largePictures';
    this.bytes += size;
    this.pixels += pixels;
    return 'kept';
  }
}
