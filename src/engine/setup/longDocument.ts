// A document of blocks of tens of thousands of characters each has the window lay out and paint every
// such block again after each key, whichever block the key went into. Each long block is marked, and
// the stylesheet's rule for the mark skips it while it is out of sight, so a key costs what the screen
// shows. Only long blocks are marked: skipping tens of thousands of short ones costs the window more than
// it saves. The block that holds the caret is never skipped: the window would place a caret put into a
// skipped block in the nearest block it has laid out.
import { Plugin, PluginKey, type EditorState } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';
import type { Node as PMNode } from '@tiptap/pm/model';

/** The attribute that marks a long top-level block out of the caret's way. */
export const LONG_BLOCK_ATTRIBUTE = 'data-long-block';

/** From this size on (in the editor's positions, about its characters) a top-level block is long. */
export const LONG_BLOCK_SIZE = 20_000;

const key = new PluginKey<readonly number[]>('longBlocks');

/** Where the document's long top-level blocks start. */
function longBlocks(doc: PMNode): readonly number[] {
  const starts: number[] = [];
  if (doc.content.size < LONG_BLOCK_SIZE) return starts;
  doc.forEach((block, offset) => {
    if (block.content.size >= LONG_BLOCK_SIZE) starts.push(offset);
  });
  return starts;
}

function decorations(state: EditorState): DecorationSet | null {
  const starts = key.getState(state) ?? [];
  if (starts.length === 0) return null;
  const { $head } = state.selection;
  const caretBlock = $head.depth > 0 ? $head.before(1) : -1;
  const marks = starts
    .filter((start) => start !== caretBlock)
    .map((start) => Decoration.node(start, start + state.doc.nodeAt(start)!.nodeSize, { [LONG_BLOCK_ATTRIBUTE]: 'true' }));
  return DecorationSet.create(state.doc, marks);
}

export function longDocumentPlugin(): Plugin {
  return new Plugin<readonly number[]>({
    key,
    state: {
      init: (_, state) => longBlocks(state.doc),
      apply: (transaction, starts) => (transaction.docChanged ? longBlocks(transaction.doc) : starts),
    },
    props: { decorations },
  });
}
