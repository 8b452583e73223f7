import type { Node as PMNode } from '@tiptap/pm/model';
import type { DuplicateEntry, OutlineEntry } from './types';

/** Text runs joined; hard breaks and images give nothing. */
function runsText(node: PMNode): string {
  let text = '';
  node.descendants((child) => {
    if (child.isText) text += child.text ?? '';
    return true;
  });
  return text;
}

/** Every heading in document order, nested ones included, with the position just before it. */
export function documentOutline(doc: PMNode): OutlineEntry[] {
  const entries: OutlineEntry[] = [];
  doc.descendants((node, pos) => {
    if (node.type.name !== 'heading') return true;
    entries.push({ level: (node.attrs.level as number | null) || 1, text: runsText(node), pos });
    return false;
  });
  return entries;
}

/** Trimmed paragraph texts that occur more than once, in order of first occurrence. */
export function duplicateParagraphs(doc: PMNode): DuplicateEntry[] {
  const counts = new Map<string, number>();
  doc.descendants((node) => {
    if (node.type.name !== 'paragraph') return true;
    // String.prototype.trim removes exactly the 25 white-space characters of the word counters.
    const text = runsText(node).trim();
    if (text) counts.set(text, (counts.get(text) ?? 0) + 1);
    return false;
  });
  return [...counts].filter(([, count]) => count > 1).map(([text, count]) => ({ text, count }));
}

/** The range of the first occurrence of a text within a single text run. */
export function findTextInRuns(doc: PMNode, text: string): { from: number; to: number } | null {
  if (!text) return null;
  let found: { from: number; to: number } | null = null;
  doc.descendants((node, pos) => {
    if (found) return false;
    if (!node.isText) return true;
    const offset = (node.text ?? '').indexOf(text);
    if (offset >= 0) found = { from: pos + offset, to: pos + offset + text.length };
    return false;
  });
  return found;
}
