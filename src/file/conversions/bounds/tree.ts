// Bounds a document tree (the own format, Markdown, plain text, a picture file, what a paste or an insertion adds)
// before the page builds it.
import type { DocNode } from '../document-tree';
import type { LeftOut } from '../left-out';
import type { PageCounts, PageDepths } from './limits';
import { LINK_MARK } from './pieces';
import { fitTableGrid, spanValue, type CellSpans } from './table-grid';
import { DocumentTally } from './tally';

const LIST_NODES = new Set(['bulletList', 'orderedList']);
const CELL_NODES = new Set(['tableCell', 'tableHeader']);

export interface BoundedTree {
  doc: DocNode;
  /** The pictures left out, or null when none was. */
  leftOut: LeftOut | null;
  /** Why the document is more than the window is made to hold, or null when it is not. */
  overBudget: string | null;
  /** What the document brings to the page. */
  counts: PageCounts;
}

const isNode = (value: unknown): value is DocNode => typeof value === 'object' && value !== null && !Array.isArray(value);
const childNodes = (node: DocNode): unknown[] => (Array.isArray(node.content) ? node.content : []);

function stringLengths(record: unknown, except?: string): number {
  if (!isNode(record)) return 0;
  let length = 0;
  for (const [key, value] of Object.entries(record)) if (typeof value === 'string' && key !== except) length += value.length;
  return length;
}

/**
 * Spans clamped to the table's grid and written back where they change (a column width for each column a
 * cell spans, no more); answers the cells of the grid and the cells written.
 */
function fitTable(table: DocNode): { grid: number; written: number } {
  const rows = childNodes(table).filter((row): row is DocNode => isNode(row) && row.type === 'tableRow');
  const cellsOf = (row: DocNode) => childNodes(row).filter((cell): cell is DocNode => isNode(cell) && CELL_NODES.has(cell.type ?? ''));
  const placed = rows.map((row) =>
    cellsOf(row).map((cell) => {
      const attrs = (cell.attrs ?? {}) as Record<string, unknown>;
      return { cell, attrs, spans: { colspan: spanValue(attrs.colspan), rowspan: spanValue(attrs.rowspan) } as CellSpans };
    }),
  );
  const area = fitTableGrid(placed.map((cells) => cells.map(({ spans }) => spans)));
  for (const { cell, attrs, spans } of placed.flat()) {
    const fitted: Record<string, unknown> = { ...attrs };
    for (const name of ['colspan', 'rowspan'] as const) {
      if (attrs[name] !== undefined && attrs[name] !== null && attrs[name] !== spans[name]) fitted[name] = spans[name];
    }
    if (Array.isArray(attrs.colwidth) && attrs.colwidth.length > spans.colspan) fitted.colwidth = attrs.colwidth.slice(0, spans.colspan);
    if (Object.keys(fitted).some((key) => fitted[key] !== attrs[key])) cell.attrs = fitted;
  }
  return { grid: area, written: placed.flat().length };
}

/** Counts one node; answers whether it stays (a picture beyond the document's budget does not). */
function visit(node: DocNode, tally: DocumentTally): boolean {
  const { counts } = tally;
  counts.characters += stringLengths(node.attrs, node.type === 'image' ? 'src' : undefined);
  let linked = false;
  if (Array.isArray(node.marks)) {
    for (const mark of node.marks) {
      counts.characters += stringLengths(isNode(mark) ? mark.attrs : undefined);
      linked ||= isNode(mark) && mark.type === LINK_MARK;
    }
  }
  switch (node.type) {
    case 'text':
      tally.text(typeof node.text === 'string' ? node.text.length : 0, linked);
      return true;
    case 'image': {
      const src = (node.attrs as Record<string, unknown> | undefined)?.src;
      return tally.picture(typeof src === 'string' ? src : '');
    }
    case 'table': {
      // Every cell of the grid; a cell the page adds to fill a short row holds a paragraph of its own.
      const { grid, written } = fitTable(node);
      counts.cells += grid;
      counts.paragraphs += grid - written;
      return true;
    }
    default:
      // A cell is counted with its table's grid.
      if (!CELL_NODES.has(node.type ?? '')) tally.node(node.type);
      return true;
  }
}

interface Frame {
  node: DocNode;
  children: unknown[];
  next: number;
  depths: PageDepths;
  leftOut: Set<unknown> | null;
}

/** Walks the tree, counting it into `tally`; pictures beyond the budget are left out (the tree is changed in place). */
function walk(doc: DocNode, tally: DocumentTally): void {
  const stack: Frame[] = [{ node: doc, children: childNodes(doc), next: 0, depths: { tables: 0, lists: 0, blocks: 0 }, leftOut: null }];
  while (stack.length > 0) {
    const frame = stack[stack.length - 1];
    if (frame.next === frame.children.length) {
      stack.pop();
      if (frame.leftOut) frame.node.content = frame.children.filter((child) => !frame.leftOut!.has(child)) as DocNode[];
      continue;
    }
    const child = frame.children[frame.next++];
    if (!isNode(child)) continue;
    if (!visit(child, tally)) {
      (frame.leftOut ??= new Set()).add(child);
      continue;
    }
    const children = childNodes(child);
    if (children.length === 0) continue;
    const depths = {
      tables: frame.depths.tables + (child.type === 'table' ? 1 : 0),
      lists: frame.depths.lists + (LIST_NODES.has(child.type ?? '') ? 1 : 0),
      blocks: frame.depths.blocks + 1,
    };
    tally.reach(depths);
    stack.push({ node: child, children, next: 0, depths, leftOut: null });
  }
}

/**
 * The tree as the page may take it: spans clamped, pictures beyond the budget left out (the tree is changed
 * in place). Throws `TooLargeToOpen` when the window cannot take it. The walk keeps its own stack, so no tree
 * is too deep to be judged.
 */
export function boundDocumentTree(doc: DocNode): BoundedTree {
  const tally = new DocumentTally();
  walk(doc, tally);
  const overBudget = tally.judge();
  return { doc, leftOut: tally.leftOut(), overBudget, counts: tally.counts };
}

/** What a tree brings to the page, counted without a judgement (its spans are clamped in place). */
export function treeCounts(doc: DocNode): PageCounts {
  const tally = new DocumentTally();
  walk(doc, tally);
  return tally.counts;
}
