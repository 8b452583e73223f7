import type { Editor } from '@tiptap/core';
import type { Node as PMNode } from '@tiptap/pm/model';
import { Plugin } from '@tiptap/pm/state';
import { documentTree } from './documentTree';
import type { GrowthGate } from './types';

/**
 * Hands what a paste or a drop brings to the gate before the editor reads it, and a copy dragged inside the
 * editor before it goes in. A refused paste ends here, so the editor does not replace the selection with the
 * nothing that was left of it.
 */
export function growthGatePlugin(gate: GrowthGate): Plugin {
  let refused = false;
  const takeRefusal = () => {
    const was = refused;
    refused = false;
    return was;
  };
  return new Plugin({
    props: {
      transformPastedHTML(html, view) {
        const kept = gate.html(html, () => documentTree(view.state.doc));
        refused = kept === null;
        return kept ?? '';
      },
      transformPastedText(text, _plain, view) {
        refused = !gate.text(text, () => documentTree(view.state.doc));
        return refused ? '' : text;
      },
      handlePaste: takeRefusal,
      handleDrop(view, _event, slice, moved) {
        if (takeRefusal()) return true;
        // A copy dragged inside the editor comes as the slice it is, read by no transform.
        const copied = view.dragging !== null && !moved;
        return copied && !gate.content(slice.content.toJSON() ?? [], () => documentTree(view.state.doc));
      },
    },
  });
}

/** Whether the gate, if any, lets these nodes into the editor's document; the gate tells the user when not. */
export function admits(editor: Editor, gate: GrowthGate | undefined, nodes: readonly PMNode[]): boolean {
  return !gate || gate.content(nodes.map((node) => node.toJSON()), () => documentTree(editor.state.doc));
}
