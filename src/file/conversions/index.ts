export type { DocNode, DocMark, EditorLike } from './document-tree';
export { extractText } from './document-tree';
export {
  FOLIRA_EXTENSION,
  buildFoliraDoc,
  parseFoliraDoc,
  serializeFoliraDoc,
  serializeFoliraDocInSlices,
  type FoliraDoc,
  type FoliraMeta,
  type ExistingMeta,
} from './folira';
export { countWords, countChars } from './text-counters';
export { readDocx, readDocxToHTML, DOCX_HIGHLIGHT_STYLEMAP, type DocxImport } from './docx-import';
export { writeDocx } from './docx-export';
export { jsonToMarkdown, markdownToJson, readMarkdownFile, type MarkdownFile } from './markdown';
export type { KeptAside } from './kept-aside';
export { jsonToText, textToJson } from './plain-text';
export { base64ToBytes, bytesToBase64 } from './base64';
export { MAX_IMAGE_BYTES } from './image-limit';
