// Every reader and writer of the document formats with their converters: a chunk of its own, loaded on first use.
export { loadDocumentFromPath, loadDocumentWithReport } from './load-document';
export { saveDocumentToPath } from './save-document';
export * from './format-codecs';
