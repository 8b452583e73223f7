import type { Editor } from '@tiptap/core';
import { closeHistory } from '@tiptap/pm/history';
import type { Transaction } from '@tiptap/pm/state';

interface OpenGroup {
  /** The time stamped on every change of the group; null until its first change. */
  time: number | null;
}

const openGroups = new WeakMap<Editor, OpenGroup>();

/**
 * Opens a group: the image changes made until the returned function is called
 * form one undo step, however long the pauses between them (a rotation drag).
 */
export function groupImageChanges(editor: Editor): () => void {
  const group: OpenGroup = { time: null };
  openGroups.set(editor, group);
  return () => {
    if (openGroups.get(editor) === group) openGroups.delete(editor);
  };
}

/**
 * Marks a change for the open group, if any. The history joins adjacent changes
 * that carry the same time, so every change of the group takes the first one's
 * time; the first also closes the step before it, so the group starts its own.
 */
export function joinOpenGroup(editor: Editor, tr: Transaction): Transaction {
  const group = openGroups.get(editor);
  if (!group) return tr;
  if (group.time === null) {
    group.time = tr.time;
    closeHistory(tr);
  } else {
    tr.setTime(group.time);
  }
  return tr;
}
