import { fmtError } from '../../app/fmtError';
import type { FoliraEditor } from '../../engine';
import type { ImageFile } from '../../file/operations';
import { defaultImageExtension, imageSourceBytes } from '../../file/operations/image-files';

/** What the waiting image actions need from the desktop: dialogs, files, clipboard and message boxes. */
export interface ImageActionHost {
  /** A picture file chosen in the open dialog, or null when cancelled. */
  pickImageFile(): Promise<string | null>;
  /** The picture file as a data URL with its file name; fails for unsupported or oversized files. */
  readImageFile(path: string): Promise<ImageFile>;
  /** The save dialog's answer for a proposed bare file name, or null when cancelled. */
  pickSavePath(defaultName: string): Promise<string | null>;
  writeFile(path: string, bytes: Uint8Array): Promise<void>;
  /** Starts the clipboard write at once; settles when the picture is on the clipboard. */
  copyPng(src: string): Promise<void>;
  /** Shows the message under the action's name; does not wait for it to be read. */
  alert(action: string, message: string): void;
  /** The entered text, or null when cancelled. */
  prompt(message: string, value: string): Promise<string | null>;
}

/**
 * The source of a picture the page shows. One from the web that waits for Load pictures is no more fetched
 * for an action than for the page: fetching it would tell its server that the document was opened.
 */
function shownSource(editor: FoliraEditor, src: string): string {
  if (editor.remotePictures.waits(src)) throw new Error('The picture has not been loaded from the web.');
  return src;
}

/** Runs an action that may fail; a failure is logged and shown, never thrown to the menu. */
async function reported(host: ImageActionHost, action: string, body: () => Promise<void>): Promise<void> {
  try {
    await body();
  } catch (failure) {
    console.error(`[QIRO Folira] ${action} failed:`, failure);
    host.alert(action, `${action} failed: ${fmtError(failure)}`);
  }
}

/**
 * Replace Image: the picture of the image that was selected when the action began
 * changes, wherever that image stands once the file has been read; every other
 * attribute stays, and an image without alternative text takes the file's name.
 */
export function replaceImage(editor: FoliraEditor, host: ImageActionHost): Promise<void> {
  const pinned = editor.pinSelectedImage();
  if (!pinned) return Promise.resolve();
  return reported(host, 'Replace Image', async () => {
    try {
      const path = await host.pickImageFile();
      if (path === null) return;
      const file = await host.readImageFile(path);
      const alt = pinned.attrs()?.alt;
      pinned.update(typeof alt === 'string' && alt !== '' ? { src: file.src } : { src: file.src, alt: file.name });
    } finally {
      pinned.release();
    }
  });
}

/** Edit Alt Text: OK stores the entered text (an empty one clears it), Cancel changes nothing. */
export async function editAltText(editor: FoliraEditor, host: Pick<ImageActionHost, 'prompt'>): Promise<void> {
  const attrs = editor.getActiveImageAttrs();
  if (!attrs) return;
  const pinned = editor.pinSelectedImage();
  try {
    const answer = await host.prompt('Alt text (accessibility description):', attrs.alt ?? '');
    if (answer !== null) pinned?.update({ alt: answer || null });
  } finally {
    pinned?.release();
  }
}

/** Copy Image: the stored picture, as PNG, onto the desktop clipboard. */
export function copyImage(editor: FoliraEditor, host: ImageActionHost): Promise<void> {
  const src = editor.getActiveImageAttrs()?.src;
  if (!src) {
    host.alert('Copy Image', 'No image source to copy.');
    return Promise.resolve();
  }
  // No wait before the clipboard write: the view allows it only within the click.
  return reported(host, 'Copy Image', () => host.copyPng(shownSource(editor, src)));
}

/** Save Image As: the stored bytes of the picture, unchanged, to a file chosen in the save dialog. */
export function saveImageAs(editor: FoliraEditor, host: ImageActionHost): Promise<void> {
  const src = editor.getActiveImageAttrs()?.src;
  if (!src) {
    host.alert('Save Image As', 'No image source to save.');
    return Promise.resolve();
  }
  return reported(host, 'Save Image As', async () => {
    const shown = shownSource(editor, src);
    const path = await host.pickSavePath(`image.${defaultImageExtension(shown)}`);
    if (path === null) return;
    await host.writeFile(path, await imageSourceBytes(shown));
  });
}
