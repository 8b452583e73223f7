// What the page can hold of one document, whatever it came from: a file of the own format, Word,
// Markdown, text, a paste or a picture put in. Every piece of a document costs the window's web process
// memory; what each kind costs was measured in the window (`bench/piece-costs.mjs`), and one budget, with a
// bound above it, is judged with those costs.

/** The kinds of piece a document brings to the page. */
export interface PageCounts {
  /** Paragraphs, headings, code blocks, blocks of HTML source, rules and page breaks. */
  paragraphs: number;
  /** Pieces of text of one formatting (a link's text counts twice), line breaks and inline HTML source. */
  runs: number;
  /** The items of lists, besides their paragraphs. */
  listItems: number;
  /** The cells of every table's grid, besides their paragraphs: spans, and the cells that short rows lack, included. */
  cells: number;
  /** The places pictures stand, besides what their data costs. */
  pictures: number;
  /** Characters of text, in attributes too. */
  characters: number;
  /** The elements a reader builds of its input before the page's own (every element of a Word file's XML). */
  readerElements: number;
  /** Picture data, each place a picture appears counted. */
  pictureBytes: number;
  /** Pixels the window draws pictures with, each place counted. */
  picturePixels: number;
}

export type PieceKind = keyof PageCounts;

const KiB = 1024;
const MiB = 1024 * KiB;

/**
 * What one piece of each kind costs the web process, in bytes, as the window holds it once opened: measured in
 * the window (`bench/piece-costs.mjs`), on documents of many pieces of one kind opened as the own format. A
 * formatted run costs more than a plain one beside line breaks; the cost is between the two. The Word reader's
 * own elements are what it takes beyond the document while it reads, fitted on a book written by pandoc.
 */
export const PIECE_COSTS: Readonly<PageCounts> = {
  paragraphs: 5.5 * KiB,
  runs: 2.5 * KiB,
  listItems: 3.7 * KiB,
  cells: 6.2 * KiB,
  pictures: 13.5 * KiB,
  characters: 17,
  readerElements: 2.5 * KiB,
  // Not measured apart: a picture's data is held as a data URL by the reader, its HTML, the document and the
  // page, and as the decoder's input; its pixels as the decoded frame and the copy drawn at the page's scale.
  pictureBytes: 16,
  picturePixels: 5,
};

/**
 * The memory a document may take held in the window, where it still types and saves at the editing library's
 * speed: a book of 300,000 words takes some 370 MB, a text of 10 MB some 530 MB. Every way a document grows in
 * the window is judged against it, so what the window holds reopens whole.
 */
export const PAGE_BUDGET = 640 * MiB;

/**
 * Beyond the budget a file still opens, with a notice, up to this bound on what its open costs at the peak, which
 * keeps the window alive (its web process under about 1.5 GiB); beyond it a file is refused.
 */
export const PAGE_HARD_BOUND = 1200 * MiB;

export const DOCUMENT_LIMITS = {
  /** Tables inside tables: the browser's HTML reader hangs where a table stands some 500 elements deep. */
  tableDepth: 32,
  listDepth: 32,
  /** Blocks inside blocks, of any kind; in HTML, elements inside elements. */
  blockDepth: 160,
} as const;

/** How deep a document nests its tables, its lists and its blocks of any kind. */
export interface PageDepths {
  tables: number;
  lists: number;
  blocks: number;
}

const KINDS = Object.keys(PIECE_COSTS) as PieceKind[];

export const noPageCounts = (): PageCounts => ({
  paragraphs: 0, runs: 0, listItems: 0, cells: 0, pictures: 0, characters: 0, readerElements: 0, pictureBytes: 0, picturePixels: 0,
});

export function addPageCounts(total: PageCounts, counts: Partial<PageCounts>, times = 1): PageCounts {
  for (const kind of KINDS) total[kind] += (counts[kind] ?? 0) * times;
  return total;
}

/** What pieces of these counts cost the web process, in bytes. */
export function pageCost(counts: Partial<PageCounts>): number {
  return KINDS.reduce((sum, kind) => sum + (counts[kind] ?? 0) * PIECE_COSTS[kind], 0);
}

const WORDS: Readonly<Record<PieceKind, string>> = {
  paragraphs: 'paragraphs',
  runs: 'runs of text',
  listItems: 'list items',
  cells: 'table cells',
  pictures: 'pictures',
  characters: 'characters of text',
  readerElements: 'elements of Word XML',
  pictureBytes: 'bytes of pictures',
  picturePixels: 'pixels of pictures',
};

const count = (n: number) => Math.round(n).toLocaleString('en-US');
const size = (bytes: number) => (bytes >= 1000 * MiB ? `${(bytes / (1024 * MiB)).toFixed(1)} GB` : `${Math.ceil(bytes / MiB)} MB`);

function joined(parts: string[]): string {
  return parts.length < 2 ? parts.join('') : `${parts.slice(0, -1).join(', ')} and ${parts[parts.length - 1]}`;
}

/** The kinds that take a tenth of the cost or more, the costliest first, as "12,000 table cells and 9,000 paragraphs". */
function costliest(counts: PageCounts): string {
  const total = pageCost(counts);
  const named = KINDS.filter((kind) => counts[kind] * PIECE_COSTS[kind] >= total / 10)
    .sort((a, b) => counts[b] * PIECE_COSTS[b] - counts[a] * PIECE_COSTS[a])
    .slice(0, 3);
  return joined(named.map((kind) => `${count(counts[kind])} ${WORDS[kind]}`));
}

/** Why the window cannot take a document of these counts, beyond `bound`, or null when it can. */
function beyond(counts: PageCounts, bound: number): string | null {
  const cost = pageCost(counts);
  if (cost <= bound) return null;
  return `it holds ${costliest(counts)}, more than Folira can hold open (about ${size(cost)} of memory, at most ${size(bound)})`;
}

/** Why the window cannot open a document of these counts at all, or null when it can. */
export const tooLargeReason = (counts: PageCounts): string | null => beyond(counts, PAGE_HARD_BOUND);

/** Why a document of these counts is more than the window is made to hold, or null when it is not. */
export const overBudgetReason = (counts: PageCounts): string | null => beyond(counts, PAGE_BUDGET);

/** Why the document cannot take what would be added to it, or null when it can. */
export function growthReason(document: PageCounts, added: PageCounts): string | null {
  const together = addPageCounts(addPageCounts(noPageCounts(), document), added);
  const cost = pageCost(together);
  if (cost <= PAGE_BUDGET) return null;
  return `together with the document it would hold ${costliest(together)}, more than Folira can hold open (about ${size(cost)} of memory, at most ${size(PAGE_BUDGET)})`;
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
