import type { Transaction } from '@tiptap/pm/state';
import { TextSelection } from '@tiptap/pm/state';

/**
 * Puts a page break and an empty paragraph at the start of the selection,
 * deleting nothing, and leaves the cursor in that paragraph.
 */
export function insertPageBreak(tr: Transaction): void {
  const { schema } = tr.doc.type;
  const pageBreak = schema.nodes.pageBreak.create();
  const paragraph = schema.nodes.paragraph.create();
  const $from = tr.selection.$from;
  let at = $from.pos;

  if ($from.parent.type === schema.nodes.paragraph && $from.depth > 0) {
    // Split so the break sits between the two halves; the second half takes default attributes.
    tr.split(at, 1, [{ type: schema.nodes.paragraph, attrs: null }]);
    at = $from.pos + 1;
  }

  // Content fitting divides other textblocks (headings, code) around the break.
  const before = tr.doc.content.size;
  tr.insert(at, [pageBreak, paragraph]);
  const inserted = tr.doc.content.size - before;
  // The empty paragraph is the last node inserted; its content starts one before the end of the insertion.
  const cursor = findEmptyParagraphAfterBreak(tr, at, at + inserted);
  tr.setSelection(TextSelection.create(tr.doc, cursor));
}

function findEmptyParagraphAfterBreak(tr: Transaction, from: number, to: number): number {
  let breakEnd = -1;
  let cursor = -1;
  tr.doc.nodesBetween(from, Math.min(to, tr.doc.content.size), (node, pos) => {
    if (cursor >= 0) return false;
    if (node.type.name === 'pageBreak' && breakEnd < 0) {
      breakEnd = pos + node.nodeSize;
      return false;
    }
    if (breakEnd >= 0 && pos >= breakEnd && node.type.name === 'paragraph' && node.content.size === 0) {
      cursor = pos + 1;
      return false;
    }
    return true;
  });
  return cursor >= 0 ? cursor : TextSelection.near(tr.doc.resolve(Math.min(to, tr.doc.content.size))).from;
}
