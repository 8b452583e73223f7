import type { ChainedCommands, Editor } from '@tiptap/core';

/** A command chain that first hands the keyboard to the editor (next frame, no scrolling) and keeps its selection. */
export function focusedChain(editor: Editor): ChainedCommands {
  return editor.chain().focus(null, { scrollIntoView: false });
}

/** Hands the keyboard to the editor without touching its selection. */
export function handFocus(editor: Editor): void {
  editor.commands.focus(null, { scrollIntoView: false });
}
