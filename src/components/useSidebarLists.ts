import { useEffect, useState } from 'react';
import { followChangeBursts } from '../app/changeBursts';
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

/** Changes closer together than this are a burst of typing: the lists wait until it pauses. */
export const SIDEBAR_TYPING_PAUSE_MS = 400;

/**
 * Both sidebar lists, read again after every change of the document, loads included. Each reading
 * walks the whole document, so while changes come in a burst (typing) they are read once the burst
 * pauses rather than on every keystroke; a change after a pause and a load are read at once.
 */
export function useSidebarLists(editor: FoliraEditor | null): SidebarLists {
  const [lists, setLists] = useState<SidebarLists>(() => (editor ? readLists(editor) : EMPTY));
  useEffect(() => {
    if (!editor) {
      setLists(EMPTY);
      return;
    }
    const read = () => setLists(readLists(editor));
    read();
    return followChangeBursts(editor, read, { pauseMs: SIDEBAR_TYPING_PAUSE_MS, firstAtOnce: true });
  }, [editor]);
  return lists;
}
