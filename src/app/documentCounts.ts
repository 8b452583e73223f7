import { useEffect, useState } from 'react';
import type { FoliraEditor } from '../engine';
import { countChars, countWords } from '../file/conversions';

export interface DocumentCounts {
  words: number;
  chars: number;
}

const NO_COUNTS: DocumentCounts = { words: 0, chars: 0 };

/** Words and non-blank characters of the whole document text. */
export function countDocument(editor: FoliraEditor): DocumentCounts {
  const text = editor.getText();
  return { words: countWords(text), chars: countChars(text) };
}

/** The counts of the editor's document, taken when it is given and again on every change, loads included. */
export function useDocumentCounts(editor: FoliraEditor | null): DocumentCounts {
  const [counts, setCounts] = useState(NO_COUNTS);
  useEffect(() => {
    if (!editor) return;
    setCounts(countDocument(editor));
    return editor.onChange(() => setCounts(countDocument(editor)));
  }, [editor]);
  return counts;
}
