// The file layer's open and save flows, callable from the page by path so that
// end-to-end tests can drive them without the native dialogs.
import type { ExistingMeta, FoliraDoc } from './file/conversions';
import { loadDocumentFromPath, saveDocumentToPath } from './file/operations';
import type { FoliraEditor } from './engine';

export interface FileDiagnostics {
  loadDocumentFromPath(path: string): Promise<FoliraDoc | null>;
  saveDocumentToPath(path: string, existingMeta?: ExistingMeta): Promise<void>;
}

declare global {
  interface Window {
    __foliraFile?: FileDiagnostics;
  }
}

// Read at call time: the editor is mounted (and may be remounted) after this module runs.
function mountedEditor(): FoliraEditor {
  const editor = window.__foliraEditor;
  if (!editor) throw new Error('No editor is mounted');
  return editor;
}

window.__foliraFile = {
  loadDocumentFromPath: async (path) => loadDocumentFromPath(path, mountedEditor()),
  saveDocumentToPath: async (path, existingMeta) => saveDocumentToPath(path, mountedEditor(), existingMeta),
};
