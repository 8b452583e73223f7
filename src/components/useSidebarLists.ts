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

/**
 * Both sidebar lists, read again after every batch of changes to the editor's page.
 * Watching the page rather than the update callback also catches loads, which report no change;
 * attribute changes alone (a selection highlight) are ignored.
 */
export function useSidebarLists(editor: FoliraEditor | null): SidebarLists {
  const [lists, setLists] = useState<SidebarLists>(() => (editor ? readLists(editor) : EMPTY));
  useEffect(() => {
    if (!editor) {
      setLists(EMPTY);
      return;
    }
    setLists(readLists(editor));
    const observer = new MutationObserver(() => setLists(readLists(editor)));
    observer.observe(editor.raw.view.dom, { childList: true, subtree: true, characterData: true });
    return () => observer.disconnect();
  }, [editor]);
  return lists;
}
