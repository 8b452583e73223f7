import {
  pickImageFile,
  pickImageSavePath,
  readImageFileAsSource,
  writeDocxFile,
} from '../../file/operations';
import type { BasicDialogApi } from '../../app/dialogTypes';
import type { ImageActionHost } from './imageActions';
import { copyPngToClipboard, imageSourceAsPng } from './imagePng';

/** The desktop as the image actions meet it in the application window, asking through the window's dialogs. */
export const desktopImageActionHost = (dialogs: BasicDialogApi): ImageActionHost => ({
  pickImageFile,
  readImageFile: readImageFileAsSource,
  pickSavePath: pickImageSavePath,
  writeFile: writeDocxFile,
  copyPng: (src) => copyPngToClipboard(imageSourceAsPng(src)),
  alert: (action, message) => void dialogs.alert({ title: action, message }),
  prompt: (message, defaultValue) => dialogs.prompt({ title: 'Edit Alt Text', message, defaultValue }),
});
