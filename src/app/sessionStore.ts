import type { ExistingMeta, KeptAside } from '../file/conversions';
import type { LeftOut, RecentEntry } from '../file/operations';
import type { OpeningState } from './openings';

/** The open document as the application knows it. */
export interface SessionState {
  /** The file whose content the editor holds; null for an untitled document. */
  currentPath: string | null;
  /** The creation time of the open .folira document, carried to its next save. */
  currentFoliraMeta: ExistingMeta | null;
  dirty: boolean;
  /** What the file at `currentPath` holds that the document does not, so Save asks before writing over it. */
  leftOut: LeftOut | null;
  /** What the opened file held beside its document (a Markdown file's front matter), written back by a save in its format. */
  aside: KeptAside | null;
  /** A write of the document is under way: leaving now could cut it short. */
  saving: boolean;
  /** An open is under way, of this file once it is chosen; the editor takes no input meanwhile. */
  opening: OpeningState;
  recentFiles: RecentEntry[];
  /** The error banner's text; null hides it. */
  error: string | null;
}

export const INITIAL_SESSION: SessionState = {
  currentPath: null,
  currentFoliraMeta: null,
  dirty: false,
  leftOut: null,
  aside: null,
  saving: false,
  opening: null,
  recentFiles: [],
  error: null,
};

export interface SessionStore {
  get(): SessionState;
  set(patch: Partial<SessionState>): void;
  subscribe(listener: () => void): () => void;
}

export function createSessionStore(initial: SessionState = INITIAL_SESSION): SessionStore {
  let state = initial;
  const listeners = new Set<() => void>();
  return {
    get: () => state,
    set(patch) {
      const next = { ...state, ...patch };
      if ((Object.keys(patch) as (keyof SessionState)[]).every((key) => next[key] === state[key])) return;
      state = next;
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
