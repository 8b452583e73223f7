// Reading pandoc's JSON output in tests.
import type { SpannedCell } from './table-grid';

/** A node of pandoc's JSON tree. */
export type PandocNode = { t: string; c?: unknown };

/** The plain text of pandoc inlines or blocks, with one blank for each space or break. */
export function pandocText(value: unknown): string {
  if (Array.isArray(value)) return value.map(pandocText).join('');
  if (value && typeof value === 'object') {
    const node = value as PandocNode;
    if (node.t === 'Str') return String(node.c);
    if (node.t === 'Space' || node.t === 'SoftBreak' || node.t === 'LineBreak') return ' ';
    return pandocText(node.c);
  }
  return '';
}

type PandocRow = [unknown, [unknown, unknown, number, number, unknown[]][]];

/** The cells of a pandoc table (head, bodies, foot), row by row. */
export function pandocTableCells(table: PandocNode): SpannedCell[][] {
  const [, , , head, bodies, foot] = table.c as [unknown, unknown, unknown, [unknown, PandocRow[]], [unknown, unknown, PandocRow[], PandocRow[]][], [unknown, PandocRow[]]];
  const rows = [...head[1], ...bodies.flatMap(([, , intermediate, body]) => [...intermediate, ...body]), ...foot[1]];
  return rows.map(([, cells]) => cells.map(([, , rowspan, colspan, blocks]) => ({ text: pandocText(blocks).trim(), rowspan, colspan })));
}
