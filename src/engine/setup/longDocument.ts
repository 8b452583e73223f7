// In a document of millions of characters the window lays out and paints every block again after each
// key, whichever block the key went into. Marked long, its blocks off the screen are skipped until
// they come into sight (the stylesheet's rule for the mark), so a key costs what the screen shows.
import { Plugin } from '@tiptap/pm/state';

/** The attribute that marks the editable element of a long document. */
export const LONG_DOCUMENT_ATTRIBUTE = 'data-long-document';

/** From this size on (in the editor's positions, about its characters) a document is long. */
export const LONG_DOCUMENT_SIZE = 1_000_000;

export function longDocumentPlugin(): Plugin {
  return new Plugin({
    props: {
      attributes: (state): Record<string, string> => (state.doc.content.size >= LONG_DOCUMENT_SIZE ? { [LONG_DOCUMENT_ATTRIBUTE]: 'true' } : {}),
    },
  });
}
