import { elements } from './ooxml';

/** One cell as a reader gives it: its text and how many rows and columns it covers. */
export interface SpannedCell {
  text: string;
  rowspan: number;
  colspan: number;
}

/**
 * Where each cell lands, as "text at row,column rowspan×colspan", placing the cells of each row
 * left to right into the columns that no cell merged down from above already covers.
 */
export function placeCells(rows: SpannedCell[][]): string[] {
  const taken = new Set<string>();
  const placed: string[] = [];
  rows.forEach((cells, r) => {
    let c = 0;
    for (const cell of cells) {
      while (taken.has(`${r},${c}`)) c += 1;
      for (let i = 0; i < cell.rowspan; i += 1) for (let j = 0; j < cell.colspan; j += 1) taken.add(`${r + i},${c + j}`);
      placed.push(`${cell.text} at ${r},${c} ${cell.rowspan}×${cell.colspan}`);
      c += cell.colspan;
    }
  });
  return placed;
}

const count = (el: Element, name: string) => Number(el.getAttribute(name) ?? 1);

/** The cells of a flat OpenDocument table, row by row; its covered cells are left to the placing. */
export function odtTableCells(table: Element): SpannedCell[][] {
  return elements(table, 'table:table-row').map((row) =>
    Array.from(row.children)
      .filter((el) => el.tagName === 'table:table-cell')
      .flatMap((el) =>
        Array.from({ length: count(el, 'table:number-columns-repeated') }, () => ({
          text: el.textContent?.trim() ?? '',
          rowspan: count(el, 'table:number-rows-spanned'),
          colspan: count(el, 'table:number-columns-spanned'),
        })),
      ),
  );
}
