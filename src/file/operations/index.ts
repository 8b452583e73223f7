export { spokenList } from './spoken-list';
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
  DOCUMENT_FORMATS,
  OPEN_FILTERS,
  SAVE_FILTERS,
  IMAGE_EXTENSIONS,
  IMAGE_OPEN_FILTERS,
  formatOfPath,
  imageMimeFor,
  isWritablePath,
  openableExtensionsText,
  savedExtensionOf,
  type DialogFilter,
} from './formats';
export { IMAGE_SAVE_FILTERS, MAX_IMAGE_BYTES } from './file-types';
export { leftOutNotice, overBudgetNotice, saveOverLeftOutQuestion, type LeftOut } from '../conversions/left-out';
export { readImageAsDataURL } from './image-document';
export { pickDocumentToOpen, pickDocumentToSaveAs, pickImageFile, pickImageSavePath } from './dialogs';
export { readImageFileAsSource, defaultImageExtension, imageSourceBytes, type ImageFile } from './image-files';
export type { LoadReport } from './load-document';
export { loadDocumentFormats, loadDocumentFromPath, loadDocumentWithReport, saveDocumentToPath } from './document-formats-on-demand';
export { setContentDeferred } from './deferred-content';
export { printDocument, printDocumentToPdf } from './print';
export type { EditorLike, LoadableEditor, EditorContent } from './editor-shapes';
