// In a document of millions of characters the window lays out and paints every block again after each
// key, whichever block the key went into. Marked long, its blocks off the screen are skipped until
// they come into sight (the stylesheet's rule for the mark), so a key costs what the screen shows. The
// block that holds the caret is never skipped: the window would place a caret put into a skipped block
// in the nearest block it has laid out.
import { Plugin } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';

/** The attribute that marks the editable element of a long document. */
export const LONG_DOCUMENT_ATTRIBUTE = 'data-long-document';
/** The attribute that marks, in a long document, the top-level block that holds the caret. */
export const CARET_BLOCK_ATTRIBUTE = 'data-caret-block';

/** From this size on (in the editor's positions, about its characters) a document is long. */
export const LONG_DOCUMENT_SIZE = 1_000_000;

export function longDocumentPlugin(): Plugin {
  return new Plugin({
    props: {
      attributes: (state): Record<string, string> => (state.doc.content.size >= LONG_DOCUMENT_SIZE ? { [LONG_DOCUMENT_ATTRIBUTE]: 'true' } : {}),
      decorations: (state) => {
        if (state.doc.content.size < LONG_DOCUMENT_SIZE) return null;
        const { $head } = state.selection;
        if ($head.depth === 0) return null;
        const from = $head.before(1);
        return DecorationSet.create(state.doc, [Decoration.node(from, from + $head.node(1).nodeSize, { [CARET_BLOCK_ATTRIBUTE]: 'true' })]);
      },
    },
  });
}
