import { Extension } from '@tiptap/core';
import { DOMSerializer, type Node as PMNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, Selection, type EditorState, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet, type NodeView } from '@tiptap/pm/view';

/**
 * The browser view lays out text whose spaces are kept several times slower than text whose
 * spaces collapse (a 100,000-word document: about 1.4 s against 0.35 s). So the stylesheet lets
 * paragraphs and headings collapse their spaces, except those with one of the classes below:
 * blocks whose text would look different collapsed (a run of spaces, a tab or line feed, a space
 * at either end or beside a line break), marked by their view as their text changes, and the
 * blocks holding the selection, where the browser would otherwise type a no-break space.
 * Neither needs a decoration per block, which would slow every keystroke in a long document.
 */
export const KEEP_SPACES_CLASS = 'folira-keep-spaces';
export const SELECTION_BLOCK_CLASS = 'folira-selection-block';

const LINE_BREAK = '\u0001';
const OTHER_INLINE = '\uFFFC';
const SPACES_THAT_COLLAPSE = / {2}|[\t\n\r\f]|^ | $| \u0001|\u0001 /;

/** Whether collapsing the block's spaces would change what it shows. */
export function textNeedsKeptSpaces(block: PMNode): boolean {
  let text = '';
  for (let i = 0; i < block.childCount; i++) {
    const child = block.child(i);
    text += child.isText ? child.text : child.type.name === 'hardBreak' ? LINE_BREAK : OTHER_INLINE;
  }
  return SPACES_THAT_COLLAPSE.test(text);
}

/** A paragraph or heading drawn as the schema draws it, with the class while its text needs it. */
function blockView(node: PMNode): NodeView {
  let shown = node;
  const { dom, contentDOM } = DOMSerializer.renderSpec(document, node.type.spec.toDOM!(node));
  const element = dom as HTMLElement;
  const mark = () => element.classList.toggle(KEEP_SPACES_CLASS, textNeedsKeptSpaces(shown));
  mark();
  return {
    dom,
    contentDOM,
    update(next) {
      if (!next.sameMarkup(shown)) return false;
      shown = next;
      mark();
      return true;
    },
  };
}

interface SelectionBlocks {
  /** Where the textblocks holding the selection start. */
  starts: number[];
  decorations: DecorationSet;
}

const selectionBlocksKey = new PluginKey<SelectionBlocks>('foliraSelectionBlocks');

function selectionBlockStarts(state: EditorState): number[] {
  const starts: number[] = [];
  for (const pos of [state.selection.from, state.selection.to]) {
    let $pos = state.doc.resolve(pos);
    // Between blocks (everything or table cells selected), typing goes into the nearest textblock.
    if (!$pos.parent.isTextblock) {
      $pos = (Selection.findFrom($pos, 1, true) ?? Selection.findFrom($pos, -1, true))?.$from ?? $pos;
    }
    if ($pos.depth === 0 || !$pos.parent.isTextblock || $pos.parent.type.spec.code) continue;
    if (!starts.includes($pos.before())) starts.push($pos.before());
  }
  return starts;
}

function selectionBlocks(state: EditorState): SelectionBlocks {
  const starts = selectionBlockStarts(state);
  const decorations = starts.map((start) =>
    Decoration.node(start, start + state.doc.nodeAt(start)!.nodeSize, { class: SELECTION_BLOCK_CLASS }),
  );
  return { starts, decorations: DecorationSet.create(state.doc, decorations) };
}

/** Typing keeps the same blocks, whose decorations then only move with the text. */
function nextSelectionBlocks(tr: Transaction, value: SelectionBlocks, state: EditorState): SelectionBlocks {
  const starts = selectionBlockStarts(state);
  const moved = value.starts.map((start) => tr.mapping.map(start, 1));
  const same = starts.length === moved.length && starts.every((start, i) => start === moved[i]);
  if (!same) return selectionBlocks(state);
  if (!tr.docChanged) return value;
  const decorations = value.decorations.map(tr.mapping, tr.doc);
  // An edit that changed the block around the selection (a split, a join) draws it anew.
  const intact = starts.every((start) => {
    const end = start + tr.doc.nodeAt(start)!.nodeSize;
    return decorations.find(start, end).some((deco) => deco.from === start && deco.to === end);
  });
  return intact ? { starts, decorations } : selectionBlocks(state);
}

export const KeepSpaces = Extension.create({
  name: 'keepSpaces',

  addProseMirrorPlugins() {
    return [
      new Plugin<SelectionBlocks>({
        key: selectionBlocksKey,
        state: {
          init: (_config, state) => selectionBlocks(state),
          apply: (tr, value, _old, state) => nextSelectionBlocks(tr, value, state),
        },
        props: {
          decorations: (state) => selectionBlocksKey.getState(state)?.decorations,
          nodeViews: { paragraph: blockView, heading: blockView },
        },
      }),
    ];
  },
});
