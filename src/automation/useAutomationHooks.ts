// Page hooks through which the end-to-end tests reach the editor, the file layer
// and the document flows. Only the automation build of the host announces itself,
// so the product exposes none of them.
import { useEffect, useRef } from 'react';
import type { DocumentCounts } from '../file/counters';
import type { DocumentFlows } from '../app/documentFlows';
import type { SessionState } from '../app/sessionStore';
import type { FoliraEditor } from '../engine';
import type { ExistingMeta, FoliraDoc } from '../file/conversions';
import { loadDocumentFromPath, loadDocumentWithReport, printDocumentToPdf, saveDocumentToPath, type LoadReport } from '../file/operations';

export interface FileHooks {
  loadDocumentFromPath(path: string): Promise<FoliraDoc | null>;
  loadDocumentWithReport(path: string): Promise<LoadReport>;
  saveDocumentToPath(path: string, existingMeta?: ExistingMeta): Promise<void>;
}

export interface AppHooks {
  /** The editor is mounted and the splash may go. */
  ready: boolean;
  flows: DocumentFlows;
  session(): SessionState;
  counts(): DocumentCounts;
  showAbout(): void;
  /** Prints the page as the print command does (same page rule, same media) to a PDF file; settles once it is written. */
  printToPdf(path: string): Promise<void>;
}

declare global {
  interface Window {
    /** Set by the host's automation build only. */
    __FOLIRA_AUTOMATION__?: boolean;
    __foliraEditor?: FoliraEditor;
    __foliraFile?: FileHooks;
    __foliraApp?: AppHooks;
  }
}

export function isAutomationBuild(): boolean {
  return window.__FOLIRA_AUTOMATION__ === true;
}

function mountedEditor(): FoliraEditor {
  const editor = window.__foliraEditor;
  if (!editor) throw new Error('No editor is mounted');
  return editor;
}

/** What the application shows the tests. */
export interface AutomationView {
  editor: FoliraEditor | null;
  flows: DocumentFlows;
  session: SessionState;
  /** The document's exact counts, taken when asked. */
  counts(): DocumentCounts;
  showAbout(): void;
}

/** Publishes the hooks while the application is mounted, in the automation build only. */
export function useAutomationHooks(app: AutomationView, ready: boolean): void {
  const latest = useRef(app);
  latest.current = app;
  const { editor } = app;

  useEffect(() => {
    if (!isAutomationBuild() || !editor) return;
    window.__foliraEditor = editor;
    window.__foliraFile = {
      loadDocumentFromPath: async (path) => loadDocumentFromPath(path, mountedEditor()),
      loadDocumentWithReport: async (path) => loadDocumentWithReport(path, mountedEditor()),
      saveDocumentToPath: async (path, existingMeta) => saveDocumentToPath(path, mountedEditor(), existingMeta),
    };
    return () => {
      delete window.__foliraEditor;
      delete window.__foliraFile;
    };
  }, [editor]);

  useEffect(() => {
    if (!isAutomationBuild()) return;
    window.__foliraApp = {
      ready,
      flows: latest.current.flows,
      session: () => latest.current.session,
      counts: () => latest.current.counts(),
      showAbout: () => latest.current.showAbout(),
      printToPdf: (path) => printDocumentToPdf(path),
    };
    return () => {
      delete window.__foliraApp;
    };
  }, [ready]);
}
