export {
  DOCUMENT_LIMITS,
  PAGE_BUDGET,
  PAGE_HARD_BOUND,
  PIECE_COSTS,
  TooLargeToOpen,
  addPageCounts,
  growthReason,
  noPageCounts,
  overBudgetReason,
  pageCost,
  tooDeepReason,
  tooLargeReason,
  type PageCounts,
} from './limits';
export { pieceOf, wordElementNode } from './pieces';
export { dataUrlSize, noPictureLosses, PictureBudget, type PictureData, type PictureLoss, type PictureLosses } from './picture-budget';
export { boundDocumentTree, treeCounts } from './tree';
export { boundDocumentHtml } from './html';
export { boundFoliraText, boundMarkdownText, boundPlainText, markdownTextCounts, pastedTextCounts, plainTextCounts } from './text';
