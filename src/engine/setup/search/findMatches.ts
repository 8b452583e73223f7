import type { Node as PMNode } from '@tiptap/pm/model';
import { NodeSelection, TextSelection, type Selection } from '@tiptap/pm/state';
import type { SearchOptions } from '../types';
import { buildFindRegex } from './findRegex';

export interface Match {
  from: number;
  to: number;
  /**
   * A match in text that a leaf shows but that is not a text run (HTML kept as its source): where the
   * match lies in that text. `from` and `to` then span the whole leaf, which can only be selected whole.
   */
  inLeaf?: { start: number; end: number };
}

/** Every match in document order; each lies inside one text run, or one leaf's text, and none overlap. */
export function findMatches(doc: PMNode, query: string, options: SearchOptions = {}): Match[] {
  if (!query) return [];
  const pattern = buildFindRegex(query, options);
  const matches: Match[] = [];
  doc.descendants((node, pos) => {
    if (!node.isLeaf) return true;
    const text = node.textContent;
    pattern.lastIndex = 0;
    for (let m = pattern.exec(text); m; m = pattern.exec(text)) {
      const [start, end] = [m.index, m.index + m[0].length];
      matches.push(node.isText ? { from: pos + start, to: pos + end } : { from: pos, to: pos + node.nodeSize, inLeaf: { start, end } });
    }
    return false;
  });
  return matches;
}

/** A match shows as a text range; one in a leaf's text (HTML source) selects that leaf whole. */
export function selectionOfMatch(doc: PMNode, match: Match): Selection {
  return match.inLeaf ? NodeSelection.create(doc, match.from) : TextSelection.create(doc, match.from, match.to);
}

/** Whether a text is, from first to last character, exactly one match. */
export function isWholeMatch(text: string, query: string, options: SearchOptions = {}): boolean {
  if (!query) return false;
  const m = buildFindRegex(query, options).exec(text);
  return m !== null && m.index === 0 && m[0].length === text.length;
}
