import type { Node as PMNode } from '@tiptap/pm/model';
import type { DuplicateEntry, OutlineEntry } from './types';

/** What the sidebar lists take from one node: its headings, positions counted from just before it, and its paragraph texts. */
interface NodeLists {
  headings: OutlineEntry[];
  paragraphs: string[];
}

const NOTHING: NodeLists = { headings: [], paragraphs: [] };

// Nodes never change, and an edit shares every node it did not touch with the previous document,
// so reading the lists again after a keystroke visits only the blocks on the path to the change.
const cache = new WeakMap<PMNode, NodeLists>();

function listsOf(node: PMNode): NodeLists {
  const known = cache.get(node);
  if (known) return known;
  let lists: NodeLists;
  if (node.type.name === 'heading') {
    lists = { headings: [{ level: (node.attrs.level as number | null) || 1, text: node.textContent, pos: 0 }], paragraphs: [] };
  } else if (node.type.name === 'paragraph') {
    // A node's text holds its runs and its kept HTML source as the page shows them; hard breaks and images give none.
    // String.prototype.trim removes exactly the 25 white-space characters of the word counters.
    const text = node.textContent.trim();
    lists = text ? { headings: [], paragraphs: [text] } : NOTHING;
  } else if (node.isTextblock || node.isLeaf) {
    lists = NOTHING;
  } else {
    lists = joinedLists(node, 1);
  }
  cache.set(node, lists);
  return lists;
}

/** The lists of a node's children in order; `start` is where its content begins, counted from just before it. */
function joinedLists(node: PMNode, start: number): NodeLists {
  const headings: OutlineEntry[] = [];
  const paragraphs: string[] = [];
  let offset = start;
  for (let i = 0; i < node.childCount; i++) {
    const child = node.child(i);
    const inner = listsOf(child);
    for (const entry of inner.headings) headings.push({ ...entry, pos: offset + entry.pos });
    for (const text of inner.paragraphs) paragraphs.push(text);
    offset += child.nodeSize;
  }
  return headings.length || paragraphs.length ? { headings, paragraphs } : NOTHING;
}

/** Every heading in document order, nested ones included, with the position just before it. */
export function documentOutline(doc: PMNode): OutlineEntry[] {
  return joinedLists(doc, 0).headings;
}

/** Trimmed paragraph texts that occur more than once, in order of first occurrence. */
export function duplicateParagraphs(doc: PMNode): DuplicateEntry[] {
  const counts = new Map<string, number>();
  for (const text of joinedLists(doc, 0).paragraphs) counts.set(text, (counts.get(text) ?? 0) + 1);
  return [...counts].filter(([, count]) => count > 1).map(([text, count]) => ({ text, count }));
}
