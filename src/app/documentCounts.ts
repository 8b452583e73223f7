import { useEffect, useState } from 'react';
import type { FoliraEditor } from '../engine';
import { countDocument, type DocumentCounts } from '../file/counters';

export type { DocumentCounts };

const NO_COUNTS: DocumentCounts = { words: 0, chars: 0 };

/**
 * The counts of the editor's document, taken when it is given and again on every change, loads included.
 * Each count visits only the blocks the change touched, so it keeps pace with typing in long documents.
 */
export function useDocumentCounts(editor: FoliraEditor | null): DocumentCounts {
  const [counts, setCounts] = useState(NO_COUNTS);
  useEffect(() => {
    if (!editor) return;
    // The same figures keep the same object, so changes that leave them (formatting) render nothing.
    const recount = () => {
      const next = countDocument(editor);
      setCounts((shown) => (shown.words === next.words && shown.chars === next.chars ? shown : next));
    };
    recount();
    return editor.onChange(recount);
  }, [editor]);
  return counts;
}
