import type { FoliraEditor } from '../../engine';
import { copyImage, editAltText, replaceImage, saveImageAs, type ImageActionHost } from './imageActions';
import type { ImageMenuEntry } from './imageMenuEntries';

/** Runs one entry of the image menu on the editor; the waiting actions answer when they end. */
export function runImageMenuEntry(entry: ImageMenuEntry, editor: FoliraEditor, host: ImageActionHost): void | Promise<void> {
  switch (entry.command) {
    case 'image.wrap':
      return editor.setImageWrap(entry.arg);
    case 'image.size':
      return editor.setImageSize(entry.arg.width, entry.arg.height);
    case 'image.setRotation':
      return editor.setImageRotation(entry.arg);
    case 'image.flip':
      return editor.flipImage(entry.arg);
    case 'image.borderWidth':
      return editor.setImageBorderWidth(entry.arg);
    case 'image.shadowStyle':
      return editor.setImageShadow(entry.arg);
    case 'image.replace':
      return replaceImage(editor, host);
    case 'image.editAlt':
      return editAltText(editor, host);
    case 'image.resetFormat':
      return editor.resetImageFormat();
    case 'image.copy':
      return copyImage(editor, host);
    case 'image.saveAs':
      return saveImageAs(editor, host);
    case 'image.duplicate':
      return void editor.duplicateImage();
    case 'image.delete':
      return void editor.deleteImage();
  }
}
