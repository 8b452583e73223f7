import type { DialogFilter } from './formats';
import { MAX_IMAGE_SIZE_TEXT } from '../conversions/image-limit';

/** Save Image As's save dialog. */
export const IMAGE_SAVE_FILTERS: readonly DialogFilter[] = [
  { name: 'Images', extensions: ['png', 'jpg', 'jpeg', 'gif', 'bmp', 'webp'] },
  { name: 'All files', extensions: ['*'] },
];

export { MAX_IMAGE_BYTES } from '../conversions/image-limit';

export function imageTooLargeMessage(byteCount: number): string {
  return `Image is ${(byteCount / 1048576).toFixed(1)} MB \u2014 Folira can open images up to ${MAX_IMAGE_SIZE_TEXT}.`;
}
