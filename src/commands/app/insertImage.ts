import { invoke } from '../../host/invoke';
import { bytesToBase64 } from '../../file/conversions/base64';
import { basenameOf, getExtension, imageMimeFor } from '../../file/operations';
import { MAX_IMAGE_SIZE_TEXT } from '../../file/conversions/image-limit';
import { imagePixelsProblem, MAX_IMAGE_BYTES } from '../../file/operations/file-types';
import { readImageFile } from '../../file/operations/host-commands';
import type { AppCommandContext } from './context';

/** The image types Insert Image offers (fewer than open accepts). */
export const INSERT_IMAGE_FILTERS = [{ name: 'Images', extensions: ['png', 'jpg', 'jpeg', 'gif', 'webp', 'bmp', 'svg'] }];

/** By the text after the path's last dot, as the format table names it; anything unknown is taken for PNG. */
export function insertedImageMime(path: string): string {
  return imageMimeFor(getExtension(path)) ?? 'image/png';
}

export function imageTooLargeAlert(name: string, byteCount: number) {
  return {
    title: 'Image too large',
    message: `${name} is ${(byteCount / 1048576).toFixed(1)} MB. Folira can embed images up to ${MAX_IMAGE_SIZE_TEXT}.\n\nResize or compress the image and try again.`,
    okLabel: 'OK',
  };
}

/** Picks an image file and embeds it at the selection as a data URL; files over 20 MB, or too large to draw, are refused. */
export async function insertImageFromFile(ctx: AppCommandContext): Promise<void> {
  if (!ctx.editor) return;
  try {
    const chosen = await invoke<unknown>('plugin:dialog|open', {
      options: { multiple: false, directory: false, filters: INSERT_IMAGE_FILTERS },
    });
    if (typeof chosen !== 'string') return;
    const bytes = await readImageFile(chosen);
    if (bytes.length > MAX_IMAGE_BYTES) {
      await ctx.dialogs.alert(imageTooLargeAlert(basenameOf(chosen), bytes.length));
      return;
    }
    const problem = imagePixelsProblem(bytes);
    if (problem) {
      await ctx.dialogs.alert({ title: 'Cannot insert image', message: problem, okLabel: 'OK' });
      return;
    }
    ctx.editor.insertImage(`data:${insertedImageMime(chosen)};base64,${bytesToBase64(bytes)}`);
  } catch (failure) {
    ctx.reportFailure('Failed to insert image', failure);
  }
}
