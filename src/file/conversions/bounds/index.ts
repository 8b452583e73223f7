export { DOCUMENT_LIMITS, ESTIMATE_ROOM, TooLargeToOpen, addPageCounts, noPageCounts, tooDeepReason, tooLargeReason, type PageCounts, type PageDepths } from './limits';
export { noPictureLosses, PictureBudget, type PictureLoss, type PictureLosses, type PictureVerdict } from './picture-budget';
export { boundDocumentTree, type BoundedTree } from './tree';
export { boundDocumentHtml, type BoundedHtml } from './html';
export { boundFoliraText, boundMarkdownText, boundPlainText } from './text';
