import type { Editor } from '@tiptap/core';
import type { Node as PMNode } from '@tiptap/pm/model';
import { NodeSelection, Plugin, PluginKey, type Transaction } from '@tiptap/pm/state';
import { ReplaceStep, type Step } from '@tiptap/pm/transform';
import type { ImageAttributes } from '../../extensions';
import type { PinnedImage } from '../types';
import { selectedImage } from './selectedImage';

/** A step that puts one image in place of the image at `pos`: the same image with other attributes. */
function replacesImageInPlace(step: Step, pos: number): boolean {
  if (!(step instanceof ReplaceStep) || step.from !== pos || step.to !== pos + 1) return false;
  const { content, openStart, openEnd } = step.slice;
  return openStart === 0 && openEnd === 0 && content.childCount === 1 && content.firstChild!.type.name === 'image';
}

/** Where the image at `pos` stands after the transaction; null once it was deleted. */
function followImage(tr: Transaction, pos: number): number | null {
  let at = pos;
  for (const step of tr.steps) {
    if (replacesImageInPlace(step, at)) continue;
    const mapped = step.getMap().mapResult(at, 1);
    if (mapped.deletedAfter) return null;
    at = mapped.pos;
  }
  return at;
}

/** Numbers each pin's key. */
let pins = 0;

/**
 * A key no other plug-in's key starts with: the editor unregisters every plug-in whose key starts
 * with the one given, and ProseMirror numbers keys of one name as "name$", "name$1", "name$10", ….
 */
function uniquePinKey(): PluginKey<number | null> {
  return new PluginKey<number | null>(`pinnedImage-${++pins}-`);
}

/**
 * Follows the selected image through later edits, so that an action that waits
 * (a file dialog, the host) changes the image it started on rather than whatever
 * is selected when it ends. The image is lost when it is deleted or the whole
 * document is swapped. A plugin sees every transaction, appended ones included.
 */
export function pinSelectedImage(editor: Editor): PinnedImage | null {
  const start = selectedImage(editor.state);
  if (!start) return null;
  const key = uniquePinKey();
  let created = false;
  editor.registerPlugin(
    new Plugin<number | null>({
      key,
      state: {
        // A state built afresh (a swapped document) holds another document: the image is gone.
        init: () => (created ? null : ((created = true), start.pos)),
        apply: (tr, pos) => (pos === null || !tr.docChanged ? pos : followImage(tr, pos)),
      },
    }),
  );

  const current = (): { node: PMNode; pos: number } | null => {
    const pos = key.getState(editor.state);
    if (pos === null || pos === undefined) return null;
    const node = editor.state.doc.nodeAt(pos);
    return node?.type.name === 'image' ? { node, pos } : null;
  };

  return {
    attrs: () => {
      const image = current();
      return image ? { ...(image.node.attrs as ImageAttributes) } : null;
    },
    update: (change) => {
      const image = current();
      if (!image) return false;
      const wasSelected = selectedImage(editor.state)?.pos === image.pos;
      const tr = editor.state.tr.setNodeMarkup(image.pos, undefined, { ...image.node.attrs, ...change }, image.node.marks);
      if (wasSelected) tr.setSelection(NodeSelection.create(tr.doc, image.pos));
      editor.view.dispatch(tr);
      return true;
    },
    release: () => {
      editor.unregisterPlugin(key);
    },
  };
}
