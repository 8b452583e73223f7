import type { FoliraEditor } from '../engine';

export interface BurstTiming {
  /** Changes closer together than this (ms) are one burst of typing. */
  pauseMs: number;
  /** Within a burst that goes on, a reading is taken at least this often (ms); unset, only once it pauses. */
  maxWaitMs?: number;
}

/**
 * Calls `read` after the editor's document changes, keeping work that grows with the document off
 * the typing path: a load (a swapped state or content set silently) is read at once, a burst of edits
 * once it pauses.
 * Answers the function that stops following.
 */
export function followChangeBursts(editor: FoliraEditor, read: () => void, timing: BurstTiming): () => void {
  let burstStart = 0;
  let pending: number | undefined;
  const readNow = () => {
    window.clearTimeout(pending);
    pending = undefined;
    read();
  };
  const stop = editor.onChange(({ origin }) => {
    if (origin !== 'edit') {
      readNow();
      return;
    }
    // An edit with no reading waiting starts a burst; each further edit puts the reading off again.
    const now = performance.now();
    if (pending === undefined) burstStart = now;
    window.clearTimeout(pending);
    const overdue = timing.maxWaitMs === undefined ? Infinity : burstStart + timing.maxWaitMs - now;
    pending = window.setTimeout(readNow, Math.max(0, Math.min(timing.pauseMs, overdue)));
  });
  return () => {
    stop();
    window.clearTimeout(pending);
  };
}
