import { attrOf, childrenOf, marksOf, type DocNode } from './document-tree';
import { alignmentOf, columnAlignment, isDataAddress } from './markdown-carried';

/** What a document may hold that a Markdown file leaves out, in plain words, in the order they are named. */
const LOSSES: readonly { name: string; holds: (node: DocNode, inTable: boolean) => boolean }[] = [
  { name: 'underline', holds: (node) => hasMark(node, 'underline') },
  { name: 'highlight', holds: (node) => hasMark(node, 'highlight') },
  { name: 'colour', holds: (node) => hasStyle(node, 'color') },
  { name: 'font', holds: (node) => hasStyle(node, 'fontFamily') },
  { name: 'font size', holds: (node) => hasStyle(node, 'fontSize') },
  // A table column says its alignment when all its cells share a centred or right one.
  {
    name: 'alignment',
    holds: (node, inTable) => (node.type === 'table' ? hasUnwritableColumnAlignment(node) : !inTable && alignmentOf(node) !== null),
  },
  { name: 'pictures held as data', holds: (node) => node.type === 'image' && isDataAddress(String(attrOf(node, 'src') ?? '')) },
  { name: 'page breaks', holds: (node) => node.type === 'pageBreak' },
  { name: 'merged table cells', holds: (node) => isCell(node) && (spans(node, 'colspan') || spans(node, 'rowspan')) },
  {
    name: 'more than one line in a table cell',
    holds: (node) => isCell(node) && (childrenOf(node).length > 1 || childrenOf(node).some(holdsLineBreak)),
  },
];

/** The kinds of content in the tree that Markdown cannot hold, each named once. */
export function markdownLosses(doc: DocNode): string[] {
  const found = new Set<string>();
  const visit = (node: DocNode, inTable: boolean) => {
    for (const loss of LOSSES) if (loss.holds(node, inTable)) found.add(loss.name);
    childrenOf(node).forEach((child) => visit(child, inTable || node.type === 'table'));
  };
  visit(doc, false);
  return LOSSES.map(({ name }) => name).filter((name) => found.has(name));
}

function hasMark(node: DocNode, type: string): boolean {
  return marksOf(node).some((mark) => mark.type === type);
}

function hasStyle(node: DocNode, attribute: string): boolean {
  return marksOf(node).some((mark) => mark.type === 'textStyle' && Boolean(mark.attrs?.[attribute]));
}

function hasUnwritableColumnAlignment(table: DocNode): boolean {
  const width = Math.max(0, ...childrenOf(table).map((row) => childrenOf(row).length));
  return Array.from({ length: width }, (_, column) => columnAlignment(table, column)).includes(undefined);
}

function isCell(node: DocNode): boolean {
  return node.type === 'tableCell' || node.type === 'tableHeader';
}

function spans(cell: DocNode, attribute: string): boolean {
  const span = attrOf(cell, attribute);
  return typeof span === 'number' && span > 1;
}

function holdsLineBreak(node: DocNode): boolean {
  return node.type === 'hardBreak' || childrenOf(node).some(holdsLineBreak);
}
