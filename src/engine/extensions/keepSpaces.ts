import { Extension } from '@tiptap/core';
import type { Node as PMNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type EditorState, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';

/**
 * The browser view lays out text whose spaces are kept several times slower than text whose
 * spaces collapse (a 100,000-word document: about 1.4 s against 0.35 s). So the stylesheet lets
 * paragraphs and headings collapse their spaces, and this extension gives the class below to what
 * must keep them: each run of spaces that would look different collapsed (two or more in a row,
 * a tab or line feed, a space at either end of the block or beside a line break), and the whole
 * of each block holding the selection, where the browser would otherwise type a no-break space.
 */
export const KEEP_SPACES_CLASS = 'folira-keep-spaces';

const LINE_BREAK = '\u0001';
const OTHER_INLINE = '\uFFFC';
// Most blocks have none of these, and a quick test tells them apart.
const ANY_TO_KEEP = / {2}|[\t\n\r\f]|^ | $| \u0001|\u0001 /;

const collapses = (c: string) => c === ' ' || c === '\t' || c === '\n' || c === '\r' || c === '\f';

const keepSpacesKey = new PluginKey<KeepSpacesState>('foliraKeepSpaces');

interface KeepSpacesState {
  decorations: DecorationSet;
  /** Where the textblocks holding the selection start. */
  selected: number[];
}

const decorates = (block: PMNode) => block.isTextblock && !block.type.spec.code;

/** The runs of spaces, as offsets into the block's content, that collapsing would change. */
export function runsToKeep(block: PMNode): Array<[number, number]> {
  let text = '';
  for (let i = 0; i < block.childCount; i++) {
    const child = block.child(i);
    // Every inline node but text takes one position, so offsets into this text are offsets into the block.
    text += child.isText ? child.text : child.type.name === 'hardBreak' ? LINE_BREAK : OTHER_INLINE;
  }
  const runs: Array<[number, number]> = [];
  if (!ANY_TO_KEEP.test(text)) return runs;
  for (let from = 0; from < text.length; from++) {
    if (!collapses(text[from])) continue;
    let to = from + 1;
    while (to < text.length && collapses(text[to])) to++;
    const edge = from === 0 || to === text.length || text[from - 1] === LINE_BREAK || text[to] === LINE_BREAK;
    if (to - from > 1 || text[from] !== ' ' || edge) runs.push([from, to]);
    from = to;
  }
  return runs;
}

function wantedDecorations(pos: number, block: PMNode, selected: boolean): Decoration[] {
  if (selected) return [Decoration.node(pos, pos + block.nodeSize, { class: KEEP_SPACES_CLASS }, { keepSpaces: 'block' })];
  const start = pos + 1;
  return runsToKeep(block).map(([from, to]) =>
    Decoration.inline(start + from, start + to, { class: KEEP_SPACES_CLASS }, { keepSpaces: 'run' }),
  );
}

function selectedBlocks(state: EditorState): number[] {
  const starts = new Set<number>();
  for (const pos of [state.selection.from, state.selection.to]) {
    const $pos = state.doc.resolve(pos);
    if ($pos.depth > 0 && decorates($pos.parent)) starts.add($pos.before());
  }
  return [...starts];
}

function initialState(state: EditorState): KeepSpacesState {
  const selected = selectedBlocks(state);
  const decorations: Decoration[] = [];
  state.doc.descendants((node, pos) => {
    if (!decorates(node)) return !node.isTextblock;
    decorations.push(...wantedDecorations(pos, node, selected.includes(pos)));
    return false;
  });
  return { decorations: DecorationSet.create(state.doc, decorations), selected };
}

/** Starts of the textblocks that the transaction's steps touched, in its resulting document. */
function touchedBlocks(tr: Transaction): number[] {
  const starts: number[] = [];
  const size = tr.doc.content.size;
  tr.mapping.maps.forEach((map, index) => {
    const later = tr.mapping.slice(index + 1);
    map.forEach((_oldStart, _oldEnd, newStart, newEnd) => {
      const from = Math.max(0, later.map(newStart, -1) - 1);
      const to = Math.min(size, later.map(newEnd, 1) + 1);
      tr.doc.nodesBetween(from, to, (node, pos) => {
        if (node.isTextblock) starts.push(pos);
        return !node.isTextblock;
      });
    });
  });
  return starts;
}

function sameDecorations(present: Decoration[], wanted: Decoration[]): boolean {
  return (
    present.length === wanted.length &&
    present.every(
      (deco, i) => deco.from === wanted[i].from && deco.to === wanted[i].to && deco.spec.keepSpaces === wanted[i].spec.keepSpaces,
    )
  );
}

/** Gives each listed block exactly the decorations it needs; other blocks keep theirs. */
function reconcile(decorations: DecorationSet, doc: PMNode, starts: Iterable<number>, selected: number[]): DecorationSet {
  let set = decorations;
  for (const pos of new Set(starts)) {
    const block = pos >= 0 && pos < doc.content.size ? doc.nodeAt(pos) : null;
    if (!block?.isTextblock) continue;
    const end = pos + block.nodeSize;
    const present = set
      .find(pos, end, (spec) => spec.keepSpaces !== undefined)
      .filter((deco) => deco.from >= pos && deco.from < end)
      .sort((a, b) => a.from - b.from);
    const wanted = decorates(block) ? wantedDecorations(pos, block, selected.includes(pos)) : [];
    if (sameDecorations(present, wanted)) continue;
    if (present.length) set = set.remove(present);
    if (wanted.length) set = set.add(doc, wanted);
  }
  return set;
}

function nextState(tr: Transaction, value: KeepSpacesState, state: EditorState): KeepSpacesState {
  const selected = selectedBlocks(state);
  const sameSelection =
    selected.length === value.selected.length && selected.every((pos, i) => pos === value.selected[i]);
  if (!tr.docChanged && sameSelection) return value;
  let decorations = value.decorations;
  const dirty = [...selected];
  if (tr.docChanged) {
    decorations = decorations.map(tr.mapping, tr.doc);
    dirty.push(...touchedBlocks(tr), ...value.selected.map((pos) => tr.mapping.map(pos, 1)));
  } else {
    dirty.push(...value.selected);
  }
  return { decorations: reconcile(decorations, tr.doc, dirty, selected), selected };
}

export const KeepSpaces = Extension.create({
  name: 'keepSpaces',

  addProseMirrorPlugins() {
    return [
      new Plugin<KeepSpacesState>({
        key: keepSpacesKey,
        state: {
          init: (_config, state) => initialState(state),
          apply: (tr, value, _old, state) => nextState(tr, value, state),
        },
        props: {
          decorations: (state) => keepSpacesKey.getState(state)?.decorations,
        },
      }),
    ];
  },
});
