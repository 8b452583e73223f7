import type { Editor } from '@tiptap/core';
import { focusedChain } from './focus';

/** Sets the font family over the selection; an empty family clears it and drops textStyle marks left bare. */
export function setFontFamily(editor: Editor, family: string): void {
  if (family) focusedChain(editor).setFontFamily(family).run();
  else focusedChain(editor).unsetFontFamily().run();
}

export function setFontSize(editor: Editor, size: number): void {
  focusedChain(editor).setMark('textStyle', { fontSize: `${size}px` }).run();
}
