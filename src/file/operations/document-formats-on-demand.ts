type DocumentFormats = typeof import('./document-formats');

let loading: Promise<DocumentFormats> | null = null;

/**
 * Loads the readers and writers of the document formats; nothing on the first screen needs them. Every
 * caller shares the one load, and a failed load is tried again by the next caller.
 */
export function loadDocumentFormats(): Promise<DocumentFormats> {
  loading ??= import('./document-formats').catch((error: unknown) => {
    loading = null;
    throw error;
  });
  return loading;
}

export const loadDocumentFromPath: DocumentFormats['loadDocumentFromPath'] = async (...args) =>
  (await loadDocumentFormats()).loadDocumentFromPath(...args);

export const loadDocumentWithReport: DocumentFormats['loadDocumentWithReport'] = async (...args) =>
  (await loadDocumentFormats()).loadDocumentWithReport(...args);

export const saveDocumentToPath: DocumentFormats['saveDocumentToPath'] = async (...args) =>
  (await loadDocumentFormats()).saveDocumentToPath(...args);
