import type { Editor } from '@tiptap/core';
import type { Node as PMNode } from '@tiptap/pm/model';
import { NodeSelection, type EditorState } from '@tiptap/pm/state';
import type { ImageAttributes } from '../../extensions';
import { joinOpenGroup } from './changeGroup';

export interface SelectedImage {
  node: PMNode;
  pos: number;
}

/** The image held as the node selection, if any. */
export function selectedImage(state: EditorState): SelectedImage | null {
  const { selection } = state;
  if (selection instanceof NodeSelection && selection.node.type.name === 'image') {
    return { node: selection.node, pos: selection.from };
  }
  return null;
}

/** Replaces the selected image by one with the changed attributes, in one step, keeping it selected. */
export function updateSelectedImage(editor: Editor, change: (attrs: ImageAttributes) => Partial<ImageAttributes>): void {
  const image = selectedImage(editor.state);
  if (!image) return;
  const current = image.node.attrs as ImageAttributes;
  const tr = editor.state.tr.setNodeMarkup(image.pos, undefined, { ...current, ...change(current) }, image.node.marks);
  tr.setSelection(NodeSelection.create(tr.doc, image.pos));
  editor.view.dispatch(joinOpenGroup(editor, tr));
}
