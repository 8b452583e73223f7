import type { Node as PMNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type Transaction } from '@tiptap/pm/state';
import type { EditorView } from '@tiptap/pm/view';

/**
 * How the document came to change:
 * - `edit`: an edit step the editor reports as an update (typing, commands, undo and redo);
 * - `silent`: an edit step marked silent (`setContent`), undoable but not reported as an update;
 * - `swap`: the whole state was replaced (`setContentAtomic`), outside the edit pipeline.
 */
export type ChangeOrigin = 'edit' | 'silent' | 'swap';

export interface DocumentChange {
  origin: ChangeOrigin;
}

export type ChangeListener = (change: DocumentChange) => void;

interface ChangeFeed {
  plugin: Plugin<ChangeOrigin>;
  subscribe(listener: ChangeListener): () => void;
}

const changeOriginKey = new PluginKey<ChangeOrigin>('foliraChangeOrigin');

/** Appended steps (a table fix-up, say) take the origin of the step that caused them. */
function originOf(tr: Transaction): ChangeOrigin {
  const root = (tr.getMeta('appendedTransaction') as Transaction | undefined) ?? tr;
  return root.getMeta('preventUpdate') ? 'silent' : 'edit';
}

/**
 * A plug-in whose view tells every subscriber of each change of the document,
 * once the view shows it. A swap brings a fresh state whose plug-in views are
 * made anew, so the feed compares with the last document it saw rather than
 * with the view's previous state; a fresh state starts with the origin `swap`.
 */
export function createChangeFeed(): ChangeFeed {
  const listeners = new Set<ChangeListener>();
  let shown: PMNode | null = null;
  const notice = (view: EditorView) => {
    const doc = view.state.doc;
    if (doc === shown) return;
    const first = shown === null;
    shown = doc;
    if (first) return;
    const change: DocumentChange = { origin: changeOriginKey.getState(view.state) ?? 'edit' };
    for (const listener of [...listeners]) listener(change);
  };
  const plugin = new Plugin<ChangeOrigin>({
    key: changeOriginKey,
    state: {
      init: () => 'swap',
      apply: (tr, origin) => (tr.docChanged ? originOf(tr) : origin),
    },
    view: (view) => {
      notice(view);
      return { update: notice };
    },
  });
  return {
    plugin,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
