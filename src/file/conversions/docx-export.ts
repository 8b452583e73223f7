import type { ILevelsOptions, Paragraph, TableCell, TableRow } from 'docx';
import { attrOf, childrenOf, extractText, isHtmlSource, type DocNode, type EditorLike } from './document-tree';
import { loadDocxBuilders, type BlockItem, type DocxBuilders } from './docx-builders';
import { docxPackager } from './docx-package';
import { DOCX_PAGE } from './docx-page';
import { buildImageParagraph } from './docx-pictures';
import { alignmentOf, buildInlineRuns, buildTextRun, CODE_FONT, type RunStyle } from './docx-runs';

export const BULLET_REFERENCE = 'folira-bullet';
export const ORDERED_REFERENCE = 'folira-ordered';
const HORIZONTAL_RULE_TEXT = '\u2014\u2014\u2014';
const HEADER_FILL = 'D6E4F2';
const MAX_LIST_LEVEL = 8;
const BULLET_GLYPHS = ['\u2022', '\u25E6', '\u25AA'];

// The library's own heading looks, plus the outline level that readers such as
// LibreOffice need to treat the paragraphs as headings rather than styled text.
const HEADING_STYLES = {
  heading1: { run: { color: '2E74B5', size: 32 }, paragraph: { outlineLevel: 0 } },
  heading2: { run: { color: '2E74B5', size: 26 }, paragraph: { outlineLevel: 1 } },
  heading3: { run: { color: '1F4D78', size: 24 }, paragraph: { outlineLevel: 2 } },
};

const PAGE = {
  size: { width: DOCX_PAGE.width, height: DOCX_PAGE.height },
  margin: { top: DOCX_PAGE.margin, right: DOCX_PAGE.margin, bottom: DOCX_PAGE.margin, left: DOCX_PAGE.margin },
};

/** State of one export: every list gets a numbering instance of its own, so each counts from 1. */
export interface WalkContext {
  nextListInstance: number;
}

export function newWalkContext(): WalkContext {
  return { nextListInstance: 1 };
}

/** The whole .docx package of the editor's document. */
export async function writeDocx(editor: Pick<EditorLike, 'getJSON'>): Promise<Uint8Array> {
  // The document as it is when the export begins, not after the library has loaded.
  const tree = editor.getJSON();
  const packager = docxPackager(await loadDocxBuilders());
  const b = packager.builders;
  const children = keepTablesApart(walkToDocx(tree, b, newWalkContext()), b);
  const document = new b.Document({
    creator: 'QIRO Folira',
    title: 'Document',
    styles: { default: HEADING_STYLES },
    numbering: {
      config: [
        { reference: BULLET_REFERENCE, levels: listLevels(b, 'bullet') },
        { reference: ORDERED_REFERENCE, levels: listLevels(b, 'ordered') },
      ],
    },
    sections: [{ properties: { page: PAGE }, children }],
  });
  return packager.pack(document);
}

/** Level 0 as a single-level list; deeper levels carry nested lists. */
function listLevels(b: DocxBuilders, kind: 'bullet' | 'ordered'): ILevelsOptions[] {
  return Array.from({ length: MAX_LIST_LEVEL + 1 }, (_, level) => ({
    level,
    format: kind === 'bullet' ? b.LevelFormat.BULLET : b.LevelFormat.DECIMAL,
    text: kind === 'bullet' ? BULLET_GLYPHS[level % BULLET_GLYPHS.length] : `%${level + 1}.`,
    alignment: b.AlignmentType.LEFT,
    style: { paragraph: { indent: { left: 720 * (level + 1), hanging: 360 } } },
  }));
}

/** A node as the block items (paragraphs and tables) it gives. */
export function walkToDocx(node: DocNode, b: DocxBuilders, ctx: WalkContext): BlockItem[] {
  switch (node.type) {
    case 'paragraph':
      return buildParagraph(node, b);
    case 'image':
      return [buildImageParagraph(node, b)];
    case 'heading':
      return [buildHeading(node, b)];
    case 'bulletList':
    case 'orderedList':
      return buildList(node, b, ctx, 0);
    case 'horizontalRule':
      return [new b.Paragraph({ children: [new b.TextRun(HORIZONTAL_RULE_TEXT)] })];
    case 'table':
      return buildTable(node, b, ctx);
    case 'codeBlock':
    case 'htmlBlock':
      return buildCodeBlock(node, b);
    case 'pageBreak':
      return [new b.Paragraph({ children: [new b.PageBreak()] })];
    default:
      return childrenOf(node).flatMap((child) => walkToDocx(child, b, ctx));
  }
}

/**
 * Leading images become paragraphs of their own, with the paragraph's alignment; the rest is one text
 * paragraph. A paragraph with neither text nor images is an empty line, and stays one.
 */
function buildParagraph(node: DocNode, b: DocxBuilders): BlockItem[] {
  const children = childrenOf(node);
  const alignment = alignmentOf(node, b);
  const firstText = children.findIndex((child) => child.type === 'text' || isHtmlSource(child));
  const leading = firstText < 0 ? children : children.slice(0, firstText);
  const items: BlockItem[] = leading
    .filter((child) => child.type === 'image')
    .map((image) => buildImageParagraph(image, b, alignment));
  if (firstText >= 0) {
    const rest = { ...node, content: children.slice(firstText) };
    items.push(new b.Paragraph({ children: buildInlineRuns(rest, b), alignment }));
  } else if (items.length === 0) {
    items.push(new b.Paragraph({ alignment }));
  }
  return items;
}

function buildHeading(node: DocNode, b: DocxBuilders): Paragraph {
  const level = attrOf(node, 'level') ?? 1;
  const heading =
    level === 1 ? b.HeadingLevel.HEADING_1
    : level === 2 ? b.HeadingLevel.HEADING_2
    : level === 3 ? b.HeadingLevel.HEADING_3
    : undefined;
  return new b.Paragraph({ heading, children: buildInlineRuns(node, b), alignment: alignmentOf(node, b) });
}

/**
 * One numbered paragraph per paragraph of each item; nested lists one level
 * deeper, other blocks of an item unnumbered after it.
 */
function buildList(list: DocNode, b: DocxBuilders, ctx: WalkContext, level: number): BlockItem[] {
  const reference = list.type === 'orderedList' ? ORDERED_REFERENCE : BULLET_REFERENCE;
  const instance = ctx.nextListInstance++;
  const items: BlockItem[] = [];
  for (const item of childrenOf(list)) {
    for (const child of childrenOf(item)) {
      if (child.type === 'paragraph') {
        items.push(
          new b.Paragraph({
            children: buildInlineRuns(child, b),
            alignment: alignmentOf(child, b),
            numbering: { reference, level, instance },
          }),
        );
      } else if (child.type === 'bulletList' || child.type === 'orderedList') {
        items.push(...buildList(child, b, ctx, Math.min(level + 1, MAX_LIST_LEVEL)));
      } else {
        items.push(...walkToDocx(child, b, ctx));
      }
    }
  }
  return items;
}

/** Each line of the code, or of the HTML source, as a paragraph in a fixed-width font. */
function buildCodeBlock(node: DocNode, b: DocxBuilders): Paragraph[] {
  const text = extractText(node);
  if (text === '') return [];
  return text.split('\n').map(
    (line) => new b.Paragraph({ children: line === '' ? [] : [new b.TextRun({ text: line, font: CODE_FONT })] }),
  );
}

function tableBorder(b: DocxBuilders) {
  return { style: b.BorderStyle.SINGLE, size: 2, color: '999999' };
}

/** Readers join tables that touch into one table: an empty paragraph between them keeps each its own. */
function keepTablesApart(items: BlockItem[], b: DocxBuilders): BlockItem[] {
  return items.flatMap((item, index) =>
    index > 0 && item instanceof b.Table && items[index - 1] instanceof b.Table ? [new b.Paragraph({}), item] : [item],
  );
}

/** A cell's `colspan` or `rowspan`: a whole number of at least 1. */
function spanOf(cell: DocNode, name: 'colspan' | 'rowspan'): number {
  const span = attrOf(cell, name);
  return typeof span === 'number' && Number.isInteger(span) && span > 1 ? span : 1;
}

/**
 * The rows to write: a row without cells is left out unless a cell merged down from above covers it,
 * in which case the writer fills it with that cell's continuation.
 */
function rowsToWrite(table: DocNode): DocNode[] {
  const rows = childrenOf(table).filter((row) => row.type === 'tableRow');
  let coveredUntil = -1;
  return rows.filter((row, index) => {
    const cells = childrenOf(row);
    for (const cell of cells) coveredUntil = Math.max(coveredUntil, index + spanOf(cell, 'rowspan') - 1);
    return cells.length > 0 || index <= coveredUntil;
  });
}

export function buildTable(node: DocNode, b: DocxBuilders, ctx: WalkContext): BlockItem[] {
  const source = rowsToWrite(node);
  // A table without rows has nothing to show and is not valid OOXML.
  if (source.length === 0) return [];
  const rows = source.map((row, index) => buildTableRow(row, b, ctx, source.length - index));
  const border = tableBorder(b);
  return [
    new b.Table({
      rows,
      width: { size: '100%', type: b.WidthType.PERCENTAGE },
      borders: {
        top: border,
        bottom: border,
        left: border,
        right: border,
        insideHorizontal: border,
        insideVertical: border,
      },
    }),
  ];
}

/** `rowsLeft` counts this row and those below it: no cell is merged down past the table's end. */
function buildTableRow(row: DocNode, b: DocxBuilders, ctx: WalkContext, rowsLeft: number): TableRow {
  const cells = childrenOf(row);
  const isHeaderRow = cells.length > 0 && cells.every((cell) => cell.type === 'tableHeader');
  return new b.TableRow({
    children: cells.map((cell) => buildTableCell(cell, b, ctx, isHeaderRow, rowsLeft)),
    ...(isHeaderRow ? { tableHeader: true } : {}),
  });
}

/**
 * A cell with its spans: `gridSpan` across columns, and a vertical merge down the rows, whose
 * continuation cells in the rows below the writer adds at the cell's columns.
 */
export function buildTableCell(cell: DocNode, b: DocxBuilders, ctx: WalkContext, inHeaderRow: boolean, rowsLeft: number): TableCell {
  const style: RunStyle = { forceBold: cell.type === 'tableHeader' };
  const children: BlockItem[] = keepTablesApart(
    childrenOf(cell).flatMap((child) =>
      child.type === 'paragraph'
        ? [new b.Paragraph({ children: buildInlineRuns(child, b, style), alignment: alignmentOf(child, b) })]
        : walkToDocx(child, b, ctx),
    ),
    b,
  );
  // A cell must end with a paragraph.
  if (children.length === 0) children.push(new b.Paragraph({ children: [buildTextRun({ type: 'text', text: '' }, b, style)] }));
  else if (!(children[children.length - 1] instanceof b.Paragraph)) children.push(new b.Paragraph({}));
  const border = tableBorder(b);
  const columnSpan = spanOf(cell, 'colspan');
  const rowSpan = Math.min(spanOf(cell, 'rowspan'), rowsLeft);
  return new b.TableCell({
    children,
    borders: { top: border, bottom: border, left: border, right: border },
    ...(columnSpan > 1 ? { columnSpan } : {}),
    ...(rowSpan > 1 ? { rowSpan } : {}),
    ...(inHeaderRow ? { shading: { fill: HEADER_FILL, color: 'auto', type: b.ShadingType.CLEAR } } : {}),
  });
}
