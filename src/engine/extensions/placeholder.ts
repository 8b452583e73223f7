import { isNodeEmpty } from '@tiptap/core';
import Placeholder from '@tiptap/extension-placeholder';
import type { Node as PMNode, ResolvedPos } from '@tiptap/pm/model';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';

/** The top-level blocks whose range holds the position: one, or two where the position lies between them. */
function topLevelBlocksAt($pos: ResolvedPos): Array<{ node: PMNode; pos: number }> {
  const { doc, pos } = $pos;
  const index = $pos.index(0);
  const offset = $pos.posAtIndex(index, 0);
  const blocks: Array<{ node: PMNode; pos: number }> = [];
  if (index > 0 && offset === pos) {
    const before = doc.child(index - 1);
    blocks.push({ node: before, pos: offset - before.nodeSize });
  }
  if (index < doc.childCount) blocks.push({ node: doc.child(index), pos: offset });
  return blocks;
}

/** The library's emptiness of the whole document, stopping at the first block with content. */
function isDocEmpty(doc: PMNode): boolean {
  for (let i = 0; i < doc.childCount; i++) if (!isNodeEmpty(doc.child(i))) return false;
  return true;
}

/**
 * The library's placeholder, showing the text on the empty top-level block at the cursor, that looks
 * only at the blocks around the cursor instead of visiting every block of the document on every keystroke.
 */
export const FoliraPlaceholder = Placeholder.extend({
  addProseMirrorPlugins() {
    return [
      new Plugin({
        key: new PluginKey('placeholder'),
        props: {
          decorations: ({ doc, selection }) => {
            if (!this.editor.isEditable && this.options.showOnlyWhenEditable) return null;
            const emptyDoc = isDocEmpty(doc);
            const decorations = topLevelBlocksAt(selection.$anchor)
              .filter(({ node }) => !node.isLeaf && isNodeEmpty(node))
              .map(({ node, pos }) =>
                Decoration.node(pos, pos + node.nodeSize, {
                  class: emptyDoc ? `${this.options.emptyNodeClass} ${this.options.emptyEditorClass}` : this.options.emptyNodeClass,
                  'data-placeholder':
                    typeof this.options.placeholder === 'function'
                      ? this.options.placeholder({ editor: this.editor, node, pos, hasAnchor: true })
                      : this.options.placeholder,
                }),
              );
            return DecorationSet.create(doc, decorations);
          },
        },
      }),
    ];
  },
});
