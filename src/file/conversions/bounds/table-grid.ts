// A table's grid as the page will build it. Spans are clamped to the grid the table's own cells make,
// so a cell that claims a million columns costs what its table holds; the grid counts every cell the
// page makes, those it adds to fill short rows included.

/** One cell's spans, changed in place when they reach past the table's grid. */
export interface CellSpans {
  colspan: number;
  rowspan: number;
}

/** Spans beyond this are taken as this: no table is so wide, and the grid clamps them further. */
const LARGEST_SPAN = 2 ** 31;

/**
 * A span as a whole number of at least 1, read as the most any reader takes it for: the browser reads
 * "3px" as 3, the editing library compares "1e6" with numbers as a million.
 */
export function spanValue(value: unknown): number {
  const readings = typeof value === 'string' ? [parseInt(value, 10), Number(value)] : [Number(value)];
  const read = Math.max(...readings.filter((reading) => !Number.isNaN(reading)), 1);
  return Math.floor(Math.min(read, LARGEST_SPAN));
}

/**
 * Clamps the spans of a table's cells (`rows`, each a list of its cells in order) and answers how many cells
 * the page's grid of it holds: its rows times its widest row.
 *
 * A row spans down no further than the table's last row. The table is as wide as its fullest row, counting
 * the cells spanning into it from above; a cell spans across only as many columns as the cells beside it
 * leave of that width, so every well-formed table keeps its spans.
 */
export function fitTableGrid(rows: readonly (readonly CellSpans[])[]): number {
  const rowCount = rows.length;
  // Cells spanning down into each row from the rows above: their number, then their width once clamped.
  const reachingIn = new Array<number>(rowCount + 1).fill(0);
  rows.forEach((cells, r) => {
    for (const cell of cells) {
      cell.rowspan = Math.min(cell.rowspan, rowCount - r);
      reachingIn[r + 1] += 1;
      reachingIn[r + cell.rowspan] -= 1;
    }
  });
  let width = 0;
  let reaching = 0;
  rows.forEach((cells, r) => {
    reaching += reachingIn[r];
    width = Math.max(width, cells.length + reaching);
  });

  const widthFromAbove = new Array<number>(rowCount + 1).fill(0);
  let gridWidth = 0;
  let fromAbove = 0;
  rows.forEach((cells, r) => {
    fromAbove += widthFromAbove[r];
    let spare = Math.max(0, width - fromAbove - cells.length);
    let rowWidth = fromAbove;
    for (const cell of cells) {
      const extra = Math.min(cell.colspan - 1, spare);
      spare -= extra;
      cell.colspan = 1 + extra;
      rowWidth += cell.colspan;
      widthFromAbove[r + 1] += cell.colspan;
      widthFromAbove[r + cell.rowspan] -= cell.colspan;
    }
    gridWidth = Math.max(gridWidth, rowWidth);
  });
  return rowCount * gridWidth;
}
