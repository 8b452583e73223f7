import type { FoliraEditor } from '../engine';
import { basenameOf } from '../file/operations';
import type { SessionStore } from './sessionStore';

/** An open under way, of the file once it is chosen; null when none is. */
export type OpeningState = { path: string | null } | null;

/** What the window says while a file opens. */
export function openingText(path: string | null): string {
  return path ? `Opening ${basenameOf(path)}\u2026` : 'Opening\u2026';
}

/** One open under way: from the moment it is asked for until the new document is in, or the open is given up. */
export interface Opening {
  /** The file is known: the window names it while it opens. */
  of(path: string): void;
  /** Done or given up: the editor takes input again. Later calls do nothing. */
  end(): void;
}

/**
 * The opens under way. While one is, the editor holds its document, so that nothing typed goes
 * into a document about to be replaced, and the session tells the window which file is opening.
 */
export function createOpenings(store: SessionStore) {
  const active: { path: string | null }[] = [];
  const show = () => {
    const latest = active.at(-1);
    store.set({ opening: latest ? { path: latest.path } : null });
  };
  return {
    start(editor: FoliraEditor): Opening {
      const entry: { path: string | null } = { path: null };
      const release = editor.holdEdits();
      active.push(entry);
      show();
      let ended = false;
      return {
        of(path) {
          entry.path = path;
          show();
        },
        end() {
          if (ended) return;
          ended = true;
          release();
          active.splice(active.indexOf(entry), 1);
          show();
        },
      };
    },
  };
}
