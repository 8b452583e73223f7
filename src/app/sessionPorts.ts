import type { BasicDialogApi } from './dialogTypes';
import type { FoliraEditor } from '../engine';
import type { ExistingMeta, KeptAside } from '../file/conversions';
import {
  addRecentFile,
  clearRecentFiles,
  getCurrentPath,
  getRecentFiles,
  loadDocumentWithReport,
  pathExists,
  pickDocumentToOpen,
  pickDocumentToSaveAs,
  readFoliraFile,
  rememberLastDir,
  removeRecentFile,
  saveDocumentToPath,
  setCurrentPath,
  type LoadReport,
  type RecentEntry,
} from '../file/operations';

/** Everything the document flows reach outside themselves; tests hand in fakes. */
export interface SessionPorts {
  editor(): FoliraEditor | null;
  dialogs: BasicDialogApi;
  pickDocumentToOpen(): Promise<string | null>;
  /** `folder`, the open document's, is where the dialog starts; without one, the last folder. */
  pickDocumentToSaveAs(defaultName: string, folder?: string): Promise<string | null>;
  loadDocumentWithReport(path: string, editor: FoliraEditor): Promise<LoadReport>;
  saveDocumentToPath(path: string, editor: FoliraEditor, existingMeta?: ExistingMeta, aside?: KeptAside): Promise<void>;
  readFoliraFile(path: string): Promise<string>;
  pathExists(path: string): Promise<boolean>;
  getRecentFiles(): Promise<RecentEntry[]>;
  addRecentFile(path: string): Promise<RecentEntry[]>;
  removeRecentFile(path: string): Promise<RecentEntry[]>;
  clearRecentFiles(): Promise<void>;
  getCurrentPath(): Promise<string | null>;
  setCurrentPath(path: string | null): Promise<void>;
  rememberLastDir(extension: string, dir: string): Promise<void>;
}

/** The real file layer and host. */
export function hostSessionPorts(editor: () => FoliraEditor | null, dialogs: BasicDialogApi): SessionPorts {
  return {
    editor,
    dialogs,
    pickDocumentToOpen,
    pickDocumentToSaveAs,
    loadDocumentWithReport,
    saveDocumentToPath,
    readFoliraFile,
    pathExists,
    getRecentFiles,
    addRecentFile,
    removeRecentFile,
    clearRecentFiles,
    getCurrentPath,
    setCurrentPath,
    rememberLastDir,
  };
}
