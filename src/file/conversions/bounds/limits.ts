// What the page can hold of one document, whatever it came from: a file of the own format, Word,
// Markdown, text, or a paste. The limits were measured in the window, on the costliest road a document
// takes there, a Word file (`make bench`): at any one limit the window holds the document in
// under 1 GB and opens it in seconds.

export const DOCUMENT_LIMITS = {
  /** Characters of text, in attributes too. */
  characters: 20_000_000,
  /** Paragraphs, headings, lines of code, rules, page breaks and pictures. */
  paragraphs: 150_000,
  /** Pieces of text of one formatting (a link counts twice), line breaks and pictures. */
  runs: 80_000,
  /** The items of lists, besides their paragraphs: the Word reader takes each at some four times a paragraph's cost. */
  listItems: 30_000,
  /** The cells of every table's grid, besides their paragraphs: spans, and the cells that short rows lack, included. */
  cells: 25_000,
  /** Tables inside tables: the browser's HTML reader hangs where a table stands some 500 elements deep. */
  tableDepth: 32,
  listDepth: 32,
  /** Blocks inside blocks, of any kind; in HTML, elements inside elements. */
  blockDepth: 160,
  /** Picture data taken in, each place a picture appears counted; the pictures beyond are left out. */
  pictureBytes: 40 * 1024 * 1024,
} as const;

/**
 * A Word file is judged on its XML and on the HTML made of it, never as the tree the page builds; both
 * hold pieces the tree does not (a section's properties, a font's name in an attribute), so they are
 * judged with this much room over the limits, which the window holds as well. A document the page
 * holds, once written as a Word file, opens again.
 */
export const ESTIMATE_ROOM = 1.1;

/** The pieces of a document that cost the page memory, each as much as its limit's share of it. */
export interface PageCounts {
  characters: number;
  paragraphs: number;
  runs: number;
  listItems: number;
  cells: number;
}

/** How deep a document nests its tables, its lists and its blocks of any kind. */
export interface PageDepths {
  tables: number;
  lists: number;
  blocks: number;
}

export const noPageCounts = (): PageCounts => ({ characters: 0, paragraphs: 0, runs: 0, listItems: 0, cells: 0 });

export function addPageCounts(total: PageCounts, counts: PageCounts, times = 1): void {
  total.characters += counts.characters * times;
  total.paragraphs += counts.paragraphs * times;
  total.runs += counts.runs * times;
  total.listItems += counts.listItems * times;
  total.cells += counts.cells * times;
}

const COUNTED: readonly { key: keyof PageCounts; words: string }[] = [
  { key: 'paragraphs', words: 'paragraphs' },
  { key: 'runs', words: 'runs of text' },
  { key: 'listItems', words: 'list items' },
  { key: 'cells', words: 'table cells' },
  { key: 'characters', words: 'characters of text' },
];

const count = (n: number) => n.toLocaleString('en-US');

function joined(parts: string[]): string {
  return parts.length < 2 ? parts.join('') : `${parts.slice(0, -1).join(', ')} and ${parts[parts.length - 1]}`;
}

/**
 * Why the page cannot hold a document of these counts, or null when it can. Each kind of piece takes its
 * limit's share of the page; together they may take it whole. A kind beyond its limit alone is named, the
 * one furthest beyond where there are several.
 */
export function tooLargeReason(counts: PageCounts, room = 1): string | null {
  const shares = COUNTED.map(({ key }) => counts[key] / DOCUMENT_LIMITS[key]);
  const largest = shares.indexOf(Math.max(...shares));
  const over = shares[largest] > room ? COUNTED[largest] : undefined;
  if (over) {
    return `it holds ${count(counts[over.key])} ${over.words}, more than Folira can hold open (at most ${count(DOCUMENT_LIMITS[over.key])})`;
  }
  if (shares.reduce((sum, share) => sum + share, 0) <= room) return null;
  const held = COUNTED.filter(({ key }) => counts[key] > 0).map(({ key, words }) => `${count(counts[key])} ${words}`);
  return `it holds ${joined(held)}: together more than Folira can hold open`;
}

/** Why the page cannot show a document nested this deep, or null when it can. */
export function tooDeepReason(depths: PageDepths): string | null {
  const nests = (what: string, n: number, limit: number) => `it nests ${what} ${count(n)} deep, more than Folira can show (at most ${count(limit)})`;
  if (depths.tables > DOCUMENT_LIMITS.tableDepth) return nests('tables', depths.tables, DOCUMENT_LIMITS.tableDepth);
  if (depths.lists > DOCUMENT_LIMITS.listDepth) return nests('lists', depths.lists, DOCUMENT_LIMITS.listDepth);
  if (depths.blocks > DOCUMENT_LIMITS.blockDepth) return nests('its blocks', depths.blocks, DOCUMENT_LIMITS.blockDepth);
  return null;
}

/** A document beyond what the page can hold; `reason` says why, for each caller's own sentence. */
export class TooLargeToOpen extends Error {
  constructor(readonly reason: string) {
    super(`This document is too large to open: ${reason}.`);
    this.name = 'TooLargeToOpen';
  }
}
