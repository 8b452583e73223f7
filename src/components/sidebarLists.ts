import type { Node as PMNode } from '@tiptap/pm/model';
import type { OutlineEntry } from '../engine/setup/types';

/**
 * The heading's whole content, from just inside it. Measured on the node, not the text,
 * because hard breaks and images take a position but add no text.
 */
export function headingTextRange(doc: PMNode, entry: OutlineEntry): { from: number; to: number } {
  const from = entry.pos + 1;
  const heading = doc.nodeAt(entry.pos);
  const size = heading?.type.name === 'heading' ? heading.content.size : entry.text.length;
  return { from, to: from + size };
}

export function duplicatesTabLabel(count: number): string {
  return count > 0 ? `Duplicates (${count})` : 'Duplicates';
}

export function duplicateTooltip(count: number): string {
  return `Appears ${count} times \u2014 click to jump to first occurrence`;
}
