export { DOCUMENT_LIMITS, ESTIMATE_ROOM, TooLargeToOpen, addPageCounts, noPageCounts, tooDeepReason, tooLargeReason, type PageCounts } from './limits';
export { noPictureLosses, PictureBudget, type PictureLoss, type PictureLosses } from './picture-budget';
export { boundDocumentTree } from './tree';
export { boundDocumentHtml } from './html';
export { boundFoliraText, boundMarkdownText, boundPlainText } from './text';
