import { useEffect, useState } from 'react';
import type { FoliraEditor } from '../engine';
import { countDocument, NO_COUNTS, type DocumentCounts } from '../file/counters';
import { followChangeBursts } from './changeBursts';

export type { DocumentCounts };

/** Counts wait for typing to pause this long (ms), so a keystroke draws nothing but the document. */
export const COUNTS_TYPING_PAUSE_MS = 200;
/** While typing goes on, the counts still follow at least this often (ms). */
const COUNTS_MAX_WAIT_MS = 1000;

/**
 * The counts of the editor's document: taken when it is given, at once after a load, and after
 * edits once the typing pauses. Each count visits only the blocks the edits touched.
 */
export function useDocumentCounts(editor: FoliraEditor | null): DocumentCounts {
  const [counts, setCounts] = useState(NO_COUNTS);
  useEffect(() => {
    if (!editor) {
      setCounts(NO_COUNTS);
      return;
    }
    // The same figures keep the same object, so changes that leave them (formatting) render nothing.
    const recount = () => {
      const next = countDocument(editor);
      setCounts((shown) => (shown.words === next.words && shown.chars === next.chars ? shown : next));
    };
    recount();
    return followChangeBursts(editor, recount, { pauseMs: COUNTS_TYPING_PAUSE_MS, maxWaitMs: COUNTS_MAX_WAIT_MS });
  }, [editor]);
  return counts;
}
