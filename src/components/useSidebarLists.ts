import { useEffect, useState } from 'react';
import { followChangeBursts } from './changeBursts';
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
 * Both sidebar lists, read again after every change of the document, loads included. A reading
 * visits the whole list of blocks, and drawing the lists takes longer still, so edits are read once
 * the typing pauses, never on a keystroke; a load is read at once.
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
    return followChangeBursts(editor, read, { pauseMs: SIDEBAR_TYPING_PAUSE_MS });
  }, [editor]);
  return lists;
}
