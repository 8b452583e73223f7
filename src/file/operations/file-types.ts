import type { DialogFilter } from './formats';

/** Save Image As's save dialog. */
export const IMAGE_SAVE_FILTERS: readonly DialogFilter[] = [
  { name: 'Images', extensions: ['png', 'jpg', 'jpeg', 'gif', 'bmp', 'webp'] },
  { name: 'All files', extensions: ['*'] },
];

export { MAX_IMAGE_BYTES } from '../conversions/image-limit';

export function imageTooLargeMessage(byteCount: number): string {
  return `Image is ${(byteCount / 1048576).toFixed(1)} MB \u2014 Folira can open images up to 20 MB.`;
}
