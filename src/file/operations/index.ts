export { getExtension, basenameOf, basenameNoExt, dirnameOf, joinPath, buildTitle } from './paths';
export {
  getRecentFiles,
  addRecentFile,
  removeRecentFile,
  clearRecentFiles,
  setCurrentPath,
  getCurrentPath,
  getLastDir,
  rememberLastDir,
  pathExists,
  writeDocxFile,
  readFoliraFile,
  type RecentEntry,
} from './host-commands';
export {
  OPEN_FILTERS,
  SAVE_FILTERS,
  IMAGE_EXTENSIONS,
  IMAGE_OPEN_FILTERS,
  IMAGE_SAVE_FILTERS,
  MAX_IMAGE_BYTES,
  imageMimeFor,
  picturesLeftOutMessage,
  type DialogFilter,
} from './file-types';
export { stripRtf } from './rtf';
export { readImageAsDataURL } from './image-document';
export { pickDocumentToOpen, pickDocumentToSaveAs, pickImageFile, pickImageSavePath } from './dialogs';
export { readImageFileAsSource, defaultImageExtension, dataUrlBytes, imageSourceBytes, type ImageFile } from './image-files';
export type { LoadReport } from './load-document';
export { loadDocumentFormats, loadDocumentFromPath, loadDocumentWithReport, saveDocumentToPath } from './document-formats-on-demand';
export { setContentDeferred } from './deferred-content';
export { openBrowserPrintDialog, printDocument, printDocumentToPdf } from './print';
export type { EditorLike, LoadableEditor, EditorContent } from './editor-shapes';
