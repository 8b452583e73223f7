import { useEffect, useState } from 'react';
import type { DuplicateEntry, FoliraEditor, OutlineEntry } from '../engine/setup/types';

export interface SidebarLists {
  outline: OutlineEntry[];
  duplicates: DuplicateEntry[];
}

const EMPTY: SidebarLists = { outline: [], duplicates: [] };

const readLists = (editor: FoliraEditor): SidebarLists => ({
  outline: editor.getOutline(),
  duplicates: editor.getDuplicateParagraphs(),
});

/** Both sidebar lists, read again after every change of the document, loads included. */
export function useSidebarLists(editor: FoliraEditor | null): SidebarLists {
  const [lists, setLists] = useState<SidebarLists>(() => (editor ? readLists(editor) : EMPTY));
  useEffect(() => {
    if (!editor) {
      setLists(EMPTY);
      return;
    }
    setLists(readLists(editor));
    return editor.onChange(() => setLists(readLists(editor)));
  }, [editor]);
  return lists;
}
