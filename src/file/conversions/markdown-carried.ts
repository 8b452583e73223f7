import { attrOf, childrenOf, marksOf, type DocMark, type DocNode } from './document-tree';

/** The marks Markdown writes; every other mark is left out of a Markdown file. */
const MARKDOWN_MARKS: ReadonlySet<string> = new Set(['link', 'bold', 'italic', 'strike', 'code']);

export function writtenMarks(node: DocNode): DocMark[] {
  return marksOf(node).filter((mark) => MARKDOWN_MARKS.has(mark.type));
}

/** A picture held inside the document rather than at an address. */
export function isDataAddress(src: string): boolean {
  return /^data:/i.test(src.trimStart());
}

/**
 * How a table column's cells are aligned, as a Markdown table's rule can say it: null when none is
 * (or some are left-aligned and the others not aligned at all, which looks the same), undefined when
 * the cells differ or use an alignment a rule cannot give.
 */
export function columnAlignment(table: DocNode, column: number): 'left' | 'center' | 'right' | null | undefined {
  const aligns = new Set(childrenOf(table).flatMap((row) => childrenOf(childrenOf(row)[column]).map(textAlignOf)));
  if (aligns.size === 2 && aligns.has(null) && aligns.has('left')) return null;
  if (aligns.size > 1) return undefined;
  const [only = null] = aligns;
  return only === null || only === 'left' || only === 'center' || only === 'right' ? only : undefined;
}

/** A block's alignment other than the usual left one, or null. */
export function alignmentOf(node: DocNode): string | null {
  const align = textAlignOf(node);
  return align !== 'left' ? align : null;
}

function textAlignOf(node: DocNode): string | null {
  const align = attrOf(node, 'textAlign');
  return typeof align === 'string' ? align : null;
}
