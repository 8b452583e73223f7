import type { FoliraEditor } from '../engine';
import { createDocumentFlows, type SessionFlows } from './documentFlows';
import type { SessionPorts } from './sessionPorts';
import { createSessionStore, type SessionStore } from './sessionStore';

/** The open document: its state, the flows that change it, and its link to the editor. */
export interface DocumentSession {
  store: SessionStore;
  flows: SessionFlows;
  /** Follows the editor's changes: every reported edit marks the document dirty. Answers the detach function. */
  followEditor(editor: FoliraEditor): () => void;
  /** Start-up requests to the host. */
  start(): Promise<void>;
  /** Tells the host which file is open; a failure is nobody's concern. */
  mirrorPath(path: string | null): Promise<void>;
}

export function createDocumentSession(ports: SessionPorts): DocumentSession {
  const store = createSessionStore();
  let version = 0;
  const flows = createDocumentFlows(ports, store, () => version);
  return {
    store,
    flows,
    followEditor(editor) {
      return editor.onChange(({ origin }) => {
        version += 1;
        if (origin === 'edit') store.set({ dirty: true });
      });
    },
    async start() {
      const unanswered = store.get().recentFiles;
      const recentFiles = await ports.getRecentFiles().catch(() => []);
      // A flow that finished first holds a newer list than this answer.
      if (store.get().recentFiles === unanswered) store.set({ recentFiles });
      // The host keeps its path across a reload of the page, but the editor starts empty here,
      // and saving that empty document over the file would destroy it: the path is not adopted.
      await ports.getCurrentPath().catch(() => null);
    },
    async mirrorPath(path) {
      await ports.setCurrentPath(path).catch(() => undefined);
    },
  };
}
