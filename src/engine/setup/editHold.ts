import { Plugin, PluginKey, type Transaction } from '@tiptap/pm/state';
import type { EditorView } from '@tiptap/pm/view';

/** Marks a step that replaces the whole document on purpose (New), which a hold lets through. */
const REPLACES_DOCUMENT = 'foliraReplacesDocument';

export function markReplacesDocument(tr: Transaction): Transaction {
  return tr.setMeta(REPLACES_DOCUMENT, true);
}

export interface EditHold {
  plugin: Plugin;
  /** Holds edits until the returned function is called; holds may overlap. */
  hold(view: EditorView): () => void;
}

/**
 * Holds the document while another is on its way to replace it (an open): the view is not
 * editable, so keys, pastes and drops reach nothing, and no command changes the document,
 * so nothing is typed into a document that is about to go. A swap of the whole state is
 * no edit and passes. The keyboard comes back to the editor when the last hold ends, if the
 * editor had it and nothing else took it meanwhile.
 */
export function createEditHold(): EditHold {
  let holds = 0;
  let hadFocus = false;
  const refresh = (view: EditorView) => {
    // Read again by the view as it updates: its editable flag and element follow.
    if (!view.isDestroyed) view.updateState(view.state);
  };
  const plugin = new Plugin({
    key: new PluginKey('foliraEditHold'),
    props: { editable: () => holds === 0 },
    filterTransaction: (tr) => holds === 0 || !tr.docChanged || tr.getMeta(REPLACES_DOCUMENT) === true,
  });
  return {
    plugin,
    hold(view) {
      if (holds === 0) hadFocus = view.hasFocus();
      holds += 1;
      refresh(view);
      let released = false;
      return () => {
        if (released) return;
        released = true;
        holds -= 1;
        if (holds > 0) return;
        refresh(view);
        const active = view.dom.ownerDocument.activeElement;
        const keyboardFree = active === null || active === view.dom.ownerDocument.body || view.dom.contains(active);
        if (hadFocus && keyboardFree && !view.isDestroyed) view.focus();
      };
    },
  };
}
