import type { Editor } from '@tiptap/core';
import { NodeSelection, TextSelection } from '@tiptap/pm/state';
import { selectedImage } from './selectedImage';

/** Puts a copy of the selected image right after it and selects the copy. */
export function duplicateImage(editor: Editor): boolean {
  const image = selectedImage(editor.state);
  if (!image) return false;
  const after = image.pos + image.node.nodeSize;
  const tr = editor.state.tr.insert(after, image.node.type.create(image.node.attrs, null, image.node.marks));
  tr.setSelection(NodeSelection.create(tr.doc, after));
  editor.view.dispatch(tr);
  return true;
}

/** Removes the selected image, leaving the cursor where it stood. */
export function deleteImage(editor: Editor): boolean {
  const image = selectedImage(editor.state);
  if (!image) return false;
  const tr = editor.state.tr.delete(image.pos, image.pos + image.node.nodeSize);
  tr.setSelection(TextSelection.create(tr.doc, image.pos));
  editor.view.dispatch(tr);
  return true;
}
