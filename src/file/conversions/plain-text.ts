import { childrenOf, extractText, type DocNode } from './document-tree';
import { joinBlocks, splitLines } from './text-lines';
import { trimWhitespace } from './whitespace';

/** The editor tree as plain text: one block per top-level node, blank lines between. */
export function jsonToText(doc: DocNode): string {
  return joinBlocks(childrenOf(doc).map(blockToText));
}

function blockToText(node: DocNode): string {
  switch (node.type) {
    case 'paragraph':
    case 'heading':
    case 'codeBlock':
    case 'htmlBlock':
      return extractText(node);
    case 'bulletList':
    case 'orderedList':
      return childrenOf(node).map(listItemToText).join('\n');
    case 'blockquote':
      return childrenOf(node).map(blockToText).join('\n');
    case 'table':
      return tableToText(node);
    default:
      return '';
  }
}

/**
 * "- " and the item's first block; its further blocks (nested lists, more
 * paragraphs) on lines of their own, indented, so words never run together.
 */
function listItemToText(item: DocNode): string {
  const lines = childrenOf(item).map(blockToText).join('\n').split('\n');
  return lines.map((line, i) => (i === 0 ? `- ${line}` : line === '' ? line : `  ${line}`)).join('\n');
}

/** One line per row, cells separated by tabs. */
function tableToText(table: DocNode): string {
  return childrenOf(table)
    .map((row) => childrenOf(row).map(cellToText).join('\t'))
    .join('\n');
}

function cellToText(cell: DocNode): string {
  return childrenOf(cell)
    .map(blockToText)
    .join(' ')
    .replace(/\r?\n|\t/g, ' ');
}

/** Paragraphs at blank lines; the lines inside a paragraph joined by hard breaks. */
export function textToJson(text: string): DocNode {
  const paragraphs = text
    .split(/\r?\n\r?\n/)
    .map(trimWhitespace)
    .filter((piece) => piece !== '')
    .map(paragraphOfLines);
  return { type: 'doc', content: paragraphs.length > 0 ? paragraphs : [{ type: 'paragraph' }] };
}

function paragraphOfLines(piece: string): DocNode {
  const content: DocNode[] = [];
  splitLines(piece).forEach((line, i) => {
    if (i > 0) content.push({ type: 'hardBreak' });
    if (line !== '') content.push({ type: 'text', text: line });
  });
  return { type: 'paragraph', content };
}
