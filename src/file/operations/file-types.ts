import type { DialogFilter } from './formats';
import { MAX_IMAGE_SIZE_TEXT, MAX_PICTURE_ELEMENTS, MAX_PICTURE_PIXELS } from '../conversions/image-limit';
import { pictureCost } from '../conversions/picture-pixels';

/** Save Image As's save dialog. */
export const IMAGE_SAVE_FILTERS: readonly DialogFilter[] = [
  { name: 'Images', extensions: ['png', 'jpg', 'jpeg', 'gif', 'bmp', 'webp'] },
  { name: 'All files', extensions: ['*'] },
];

export { MAX_IMAGE_BYTES } from '../conversions/image-limit';

export function imageTooLargeMessage(byteCount: number): string {
  return `Image is ${(byteCount / 1048576).toFixed(1)} MB \u2014 Folira can open images up to ${MAX_IMAGE_SIZE_TEXT}.`;
}

const MILLION = 1_000_000;
const BILLION = 1_000_000_000;
const count = (n: number) => n.toLocaleString('en-US');

/**
 * Why a picture file cannot go into a document for what it takes to draw, or null when it can: its size
 * cannot be read (the window could not draw it safely), it has more pixels than a document takes, or it
 * draws more elements than the window draws as fast as the user types.
 */
export function imagePixelsProblem(bytes: Uint8Array): string | null {
  const cost = pictureCost(bytes);
  if (cost === undefined) return "This image can't be shown: its kind or its size can't be read.";
  if (cost.pixels > MAX_PICTURE_PIXELS) {
    return `Image is ${(cost.pixels / MILLION).toFixed(1)} million pixels \u2014 Folira can open images up to ${MAX_PICTURE_PIXELS / MILLION} million pixels.`;
  }
  if (cost.elements > MAX_PICTURE_ELEMENTS) {
    const shapes = cost.elements > BILLION ? 'over a billion' : count(cost.elements);
    return `Image draws ${shapes} shapes \u2014 Folira can open images of up to ${count(MAX_PICTURE_ELEMENTS)} shapes.`;
  }
  return null;
}
