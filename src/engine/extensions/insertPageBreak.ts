import type { Transaction } from '@tiptap/pm/state';
import { TextSelection } from '@tiptap/pm/state';

/**
 * Puts a page break and an empty paragraph at the start of the selection, deleting nothing,
 * and leaves the cursor in that paragraph.
 */
export function insertPageBreak(tr: Transaction): void {
  const { schema } = tr.doc.type;
  const $from = tr.selection.$from;
  let at = $from.pos;

  if ($from.parent.type === schema.nodes.paragraph && $from.depth > 0) {
    // The break goes between the two halves; the second half takes default attributes.
    tr.split(at, 1, [{ type: schema.nodes.paragraph, attrs: null }]);
    at += 1;
  }

  // Inside other textblocks (headings, code) the library's content fitting divides the block around the break.
  tr.insert(at, [schema.nodes.pageBreak.create(), schema.nodes.paragraph.create()]);
  tr.setSelection(TextSelection.create(tr.doc, endOfFirstPageBreakFrom(tr, at) + 1));
}

/** The inserted break is the first one at or after the insertion point; its paragraph follows it directly. */
function endOfFirstPageBreakFrom(tr: Transaction, from: number): number {
  let end = -1;
  tr.doc.nodesBetween(from, tr.doc.content.size, (node, pos) => {
    if (end >= 0) return false;
    if (node.type.name === 'pageBreak' && pos >= from) end = pos + node.nodeSize;
    return end < 0;
  });
  return end;
}
