import {
  pickImageFile,
  pickImageSavePath,
  readImageFileAsSource,
  writeDocxFile,
} from '../../file/operations';
import type { ImageActionHost } from './imageActions';
import { copyPngToClipboard, imageSourceAsPng } from './imagePng';

/** The desktop as the image actions meet it in the application window. */
export const desktopImageActionHost: ImageActionHost = {
  pickImageFile,
  readImageFile: readImageFileAsSource,
  pickSavePath: pickImageSavePath,
  writeFile: writeDocxFile,
  copyPng: (src) => copyPngToClipboard(imageSourceAsPng(src)),
  alert: (message) => window.alert(message),
  prompt: (message, value) => window.prompt(message, value),
};
