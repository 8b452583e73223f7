// What a document tree read from a file of the own format may hold, checked before the page builds
// anything of it: the editor's own failures on a damaged tree are no sentences for a user, and some
// (a text under thousands of marks) leave the window unable to draw.
import type { DocNode } from './document-tree';

/** Every kind of node and mark the editor's schema has; a file holding any other is damaged or from a newer version. */
export const DOCUMENT_NODE_TYPES: ReadonlySet<string> = new Set([
  'doc', 'paragraph', 'heading', 'text', 'hardBreak', 'bulletList', 'orderedList', 'listItem', 'blockquote',
  'codeBlock', 'horizontalRule', 'image', 'pageBreak', 'table', 'tableRow', 'tableCell', 'tableHeader',
  'htmlBlock', 'htmlInline',
]);
export const DOCUMENT_MARK_TYPES: ReadonlySet<string> = new Set(['bold', 'italic', 'underline', 'strike', 'code', 'link', 'highlight', 'textStyle']);

/** A file of the own format whose document the page cannot take; the message is a sentence for the user. */
export class DamagedFoliraDocument extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'DamagedFoliraDocument';
  }
}

/** A file of the own format whose document the page cannot take, said for the user; `why` completes the sentence. */
const damaged = (why: string) => new DamagedFoliraDocument(`This QIRO Folira document is damaged: ${why}.`);
const NOT_LAID_OUT = 'part of its content is not laid out as a document';

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null && !Array.isArray(value);
const quoted = (value: string) => JSON.stringify(value.length > 40 ? `${value.slice(0, 40)}\u2026` : value);

function unknownKind(what: string, type: string): DamagedFoliraDocument {
  return new DamagedFoliraDocument(
    `This QIRO Folira document is damaged or comes from a newer version: it holds ${what} of a kind this version does not know (${quoted(type)}).`,
  );
}

function checkMarks(marks: unknown): void {
  if (marks === undefined) return;
  if (!Array.isArray(marks)) throw damaged('the formatting of a piece of its text is not a list');
  const seen = new Set<string>();
  for (const mark of marks) {
    if (!isRecord(mark) || typeof mark.type !== 'string') throw damaged('a piece of its text has formatting without a kind');
    if (!DOCUMENT_MARK_TYPES.has(mark.type)) throw unknownKind('formatting', mark.type);
    // The editor holds each kind once on a piece of text; the program never writes one twice.
    if (seen.has(mark.type)) throw damaged('a piece of its text carries the same formatting more than once');
    seen.add(mark.type);
  }
}

/**
 * Throws `DamagedFoliraDocument` unless every node of the tree is one the editor knows, with its children in
 * a list, its text (for a text node) not empty, and each kind of mark on it at most once. The walk keeps its own
 * stack, so no depth overflows it; how deep the page can nest blocks is the bounding's to judge.
 */
export function checkFoliraTree(doc: unknown): asserts doc is DocNode {
  const stack: unknown[] = [doc];
  while (stack.length > 0) {
    const node = stack.pop();
    if (!isRecord(node) || typeof node.type !== 'string') throw damaged(NOT_LAID_OUT);
    if (!DOCUMENT_NODE_TYPES.has(node.type)) throw unknownKind('content', node.type);
    if (node.attrs !== undefined && node.attrs !== null && !isRecord(node.attrs)) throw damaged('the settings of part of its content are not readable');
    checkMarks(node.marks);
    if (node.type === 'text') {
      if (typeof node.text !== 'string' || node.text === '') throw damaged('a piece of its text is empty');
      if (node.content !== undefined) throw damaged(NOT_LAID_OUT);
      continue;
    }
    if (node.content === undefined) continue;
    if (!Array.isArray(node.content)) throw damaged(NOT_LAID_OUT);
    for (let i = node.content.length - 1; i >= 0; i--) stack.push(node.content[i]);
  }
}
