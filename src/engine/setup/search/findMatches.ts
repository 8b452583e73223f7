import type { Node as PMNode } from '@tiptap/pm/model';
import type { SearchOptions } from '../types';
import { buildFindRegex } from './findRegex';

export interface Match {
  from: number;
  to: number;
}

/** Every match in document order; each lies inside one text run and none overlap. */
export function findMatches(doc: PMNode, query: string, options: SearchOptions = {}): Match[] {
  if (!query) return [];
  const pattern = buildFindRegex(query, options);
  const matches: Match[] = [];
  doc.descendants((node, pos) => {
    if (!node.isText) return true;
    const text = node.text ?? '';
    pattern.lastIndex = 0;
    for (let m = pattern.exec(text); m; m = pattern.exec(text)) {
      const from = pos + m.index;
      matches.push({ from, to: from + m[0].length });
    }
    return false;
  });
  return matches;
}

/** Whether a text is, from first to last character, exactly one match. */
export function isWholeMatch(text: string, query: string, options: SearchOptions = {}): boolean {
  if (!query) return false;
  const m = buildFindRegex(query, options).exec(text);
  return m !== null && m.index === 0 && m[0].length === text.length;
}
