import { expect, test } from 'vitest';
import { fitTableGrid, spanValue, type CellSpans } from './table-grid';

const spans = (colspan: number, rowspan = 1): CellSpans => ({ colspan, rowspan });

test.each<[string, CellSpans[][], number[][], number]>([
  ['a plain table keeps its cells', [[spans(1), spans(1)], [spans(1), spans(1)]], [[1, 1], [1, 1]], 4],
  ['a cell spanning a million columns spans its table', [[spans(1_000_000)]], [[1]], 1],
  ['a span reaching across columns other rows make is kept', [[spans(3)], [spans(1), spans(1), spans(1)]], [[3], [1, 1, 1]], 6],
  ['a cell spanning down beside a wide one keeps both spans', [[spans(1, 2), spans(2)], [spans(1), spans(1)]], [[1, 2], [1, 1]], 6],
  ['a row spans down no further than the last row', [[spans(1, 1_000_000)], [spans(1)]], [[1], [1]], 4],
  ['short rows are counted as wide as the widest', [[spans(1), spans(1), spans(1)], [spans(1)], [spans(1)]], [[1, 1, 1], [1], [1]], 9],
  ['cells that each claim every column share the table', [[spans(1000), spans(1000)], [spans(1), spans(1), spans(1)]], [[2, 1], [1, 1, 1]], 6],
])('%s', (_, rows, colspans, cells) => {
  expect(fitTableGrid(rows)).toBe(cells);
  expect(rows.map((cells) => cells.map((cell) => cell.colspan))).toEqual(colspans);
});

test.each<[unknown, number]>([
  [3, 3],
  ['3px', 3],
  ['1e6', 1_000_000],
  [' 7 ', 7],
  [1.5, 1],
  ['Infinity', 2 ** 31],
  [0, 1],
  [-4, 1],
  ['wide', 1],
  [null, 1],
  [undefined, 1],
])('the span %j is read as %d', (value, span) => expect(spanValue(value)).toBe(span));
