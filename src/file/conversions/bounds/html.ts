// Bounds HTML that a converter wrote, or that a paste brings, before the page parses any of it. The text
// is walked tag by tag: the browser's own HTML reader hangs on tables nested some 128 deep (where its
// elements stand 512 deep), so nothing here may parse it. The walk follows the tags the reader closes
// by itself closely enough to tell how deep the elements will stand.
import type { LeftOut } from '../left-out';
import { decodedLength, decodeEntities, HTML_VOID_ELEMENTS, tagAttributes, tagEnd, tagNameAt, type TagAttribute } from '../markup-tags';
import { DOCUMENT_LIMITS, type PageCounts } from './limits';
import { elementNodes, GRID_CELL_NODES, ownEntry } from './pieces';
import type { PictureData } from './picture-budget';
import { fitTableGrid, spanValue, type CellSpans } from './table-grid';
import { DocumentTally } from './tally';

/** Elements whose content the reader takes as raw text up to their end tag. */
const RAW_TEXT_ELEMENTS = new Set(['script', 'style', 'textarea', 'title', 'xmp', 'iframe', 'noembed', 'noframes', 'noscript']);
/** The attributes whose text the page keeps; the others (styles, classes) it reads at most a few words of, or drops. */
const KEPT_ATTRIBUTES = new Set(['href', 'alt', 'title', 'colspan', 'rowspan', 'colwidth', 'data-width', 'data-height']);
const LIST_ELEMENTS = new Set(['ul', 'ol']);
const CELL_ELEMENTS = new Set(['td', 'th']);
/** Elements in whose content tags of the HTML vocabulary close themselves with `/>`. */
const FOREIGN_ELEMENTS = new Set(['svg', 'math']);
/** Elements whose start ends an open paragraph. */
const ENDS_PARAGRAPH = new Set([
  'address', 'article', 'aside', 'blockquote', 'details', 'dialog', 'div', 'dl', 'fieldset', 'figcaption', 'figure', 'footer',
  'form', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'header', 'hr', 'li', 'main', 'menu', 'nav', 'ol', 'p', 'pre', 'section', 'table', 'ul',
]);
/** Elements an end tag does not reach past, and the parts of a table, which reach up to their table only. */
const SCOPE_ELEMENTS = new Set(['table', 'td', 'th', 'caption', 'template', 'button', 'object', 'marquee', 'applet']);
const TABLE_PARTS = new Set(['td', 'th', 'tr', 'tbody', 'thead', 'tfoot', 'caption', 'colgroup']);
const TABLE_SCOPE = new Set(['table', 'template']);
/** For each start tag, the open element it ends, and where the search for it stops. */
const ENDED_BY: Readonly<Record<string, { ends: readonly string[]; stops: ReadonlySet<string> }>> = {
  li: { ends: ['li'], stops: new Set(['ul', 'ol', ...SCOPE_ELEMENTS]) },
  dt: { ends: ['dt', 'dd'], stops: new Set(['dl', ...SCOPE_ELEMENTS]) },
  dd: { ends: ['dt', 'dd'], stops: new Set(['dl', ...SCOPE_ELEMENTS]) },
  td: { ends: ['td', 'th'], stops: new Set(['tr', ...TABLE_SCOPE]) },
  th: { ends: ['td', 'th'], stops: new Set(['tr', ...TABLE_SCOPE]) },
  tr: { ends: ['tr'], stops: TABLE_SCOPE },
  tbody: { ends: ['tbody', 'thead', 'tfoot'], stops: TABLE_SCOPE },
  thead: { ends: ['tbody', 'thead', 'tfoot'], stops: TABLE_SCOPE },
  tfoot: { ends: ['tbody', 'thead', 'tfoot'], stops: TABLE_SCOPE },
};
const ENDS_OPEN_PARAGRAPH = { ends: ['p'], stops: SCOPE_ELEMENTS };

const WHITE_SPACE_ONLY = /^\s*$/;

interface PlacedCell {
  spans: CellSpans;
  tagStart: number;
  tagEnd: number;
  attributes: TagAttribute[];
}

interface Edit {
  start: number;
  end: number;
  text: string;
}

export interface BoundedHtml {
  html: string;
  /** The pictures left out, or null when none was. */
  leftOut: LeftOut | null;
  /** Why the document is more than the window is made to hold, or null when it is not. */
  overBudget: string | null;
  /** What the HTML brings to the page. */
  counts: PageCounts;
}


/** How HTML made from a file is judged: its pictures already judged where they were read, their data this. */
export interface HtmlJudging {
  picturesJudged?: PictureData;
}

/**
 * The HTML as the page may take it: spans clamped to their table's grid, pictures beyond the document's
 * budget left out. Throws `TooLargeToOpen` when the page cannot hold it.
 */
export function boundDocumentHtml(html: string, { picturesJudged }: HtmlJudging = {}): BoundedHtml {
  const tally = new DocumentTally({ picturesJudged });
  const { counts } = tally;
  const edits: Edit[] = [];
  const open: string[] = [];
  const depths = { tables: 0, lists: 0, blocks: 0 };
  let foreign = 0;
  const tables: PlacedCell[][][] = [];

  const finishTable = (rows: PlacedCell[][]) => {
    const grid = fitTableGrid(rows.map((cells) => cells.map((cell) => cell.spans)));
    for (const node of GRID_CELL_NODES) tally.node(node, grid);
    for (const cell of rows.flat()) {
      const rewritten = withSpans(html, cell);
      if (rewritten !== null) edits.push({ start: cell.tagStart, end: cell.tagEnd + 1, text: rewritten });
    }
  };
  const push = (name: string) => {
    open.push(name);
    if (name === 'table') {
      depths.tables += 1;
      tables.push([]);
    } else if (LIST_ELEMENTS.has(name)) depths.lists += 1;
    else if (FOREIGN_ELEMENTS.has(name)) foreign += 1;
    depths.blocks = open.length;
    tally.reach(depths);
  };
  const popTo = (index: number) => {
    while (open.length > index) {
      const name = open.pop()!;
      if (name === 'table') {
        depths.tables -= 1;
        finishTable(tables.pop()!);
      } else if (LIST_ELEMENTS.has(name)) depths.lists -= 1;
      else if (FOREIGN_ELEMENTS.has(name)) foreign -= 1;
    }
    depths.blocks = open.length;
  };
  // Deeper than the limit a document is refused whatever closes where, so no search goes further down.
  const openIndex = (names: readonly string[], stops: ReadonlySet<string>) => {
    for (let i = open.length - 1; i >= Math.max(0, open.length - 1 - DOCUMENT_LIMITS.blockDepth); i--) {
      if (names.includes(open[i])) return i;
      if (stops.has(open[i])) return -1;
    }
    return -1;
  };
  const endOpen = (rule: { ends: readonly string[]; stops: ReadonlySet<string> }) => {
    const index = openIndex(rule.ends, rule.stops);
    if (index >= 0) popTo(index);
  };
  const countText = (from: number, to: number) => {
    const text = html.slice(from, to);
    if (!WHITE_SPACE_ONLY.test(text)) tally.text(decodedLength(text));
  };

  const startTag = (name: string, start: number, end: number, rawName: string) => {
    const rule = ownEntry(ENDED_BY, name);
    if (rule) endOpen(rule);
    if (ENDS_PARAGRAPH.has(name)) endOpen(ENDS_OPEN_PARAGRAPH);
    for (const node of elementNodes(name)) if (node !== 'image') tally.node(node);
    // Most tags carry no attributes: only those with a blank are read for the ones the page keeps.
    const attributes = html.charCodeAt(start + rawName.length + 1) === 0x3e ? [] : tagAttributes(html, start, end, rawName.length);
    for (const attribute of attributes) if (KEPT_ATTRIBUTES.has(attribute.name)) counts.characters += attribute.value.length;
    if (name === 'img') {
      const src = attributeOf(attributes, 'src');
      if (!tally.picture(src ? decodeEntities(src.value) : '')) edits.push({ start, end: end + 1, text: '' });
    } else if (name === 'tr') {
      tables[tables.length - 1]?.push([]);
    } else if (CELL_ELEMENTS.has(name) && tables.length > 0) {
      const rows = tables[tables.length - 1];
      if (rows.length === 0) rows.push([]);
      const span = (attribute: string) => spanValue(attributeOf(attributes, attribute) && decodeEntities(attributeOf(attributes, attribute)!.value));
      rows[rows.length - 1].push({ spans: { colspan: span('colspan'), rowspan: span('rowspan') }, tagStart: start, tagEnd: end, attributes });
    }
    const selfClosing = html.charCodeAt(end - 1) === 0x2f && (foreign > 0 || FOREIGN_ELEMENTS.has(name));
    if (!HTML_VOID_ELEMENTS.has(name) && !selfClosing) push(name);
  };

  const endTag = (name: string) => {
    const stops = name === 'table' ? new Set(['template']) : TABLE_PARTS.has(name) ? TABLE_SCOPE : SCOPE_ELEMENTS;
    const index = openIndex([name], stops);
    if (index >= 0) popTo(index);
  };

  let textStart = 0;
  let at = html.indexOf('<');
  while (at >= 0) {
    const tagStart = at;
    const next = html.charCodeAt(at + 1);
    const closing = next === 0x2f;
    const rawName = tagNameAt(html, closing ? at + 2 : at + 1);
    if (!rawName && next !== 0x21 && next !== 0x3f && !closing) {
      // A `<` that starts no tag is text.
      at = html.indexOf('<', at + 1);
      continue;
    }
    if (tagStart > textStart) countText(textStart, tagStart);
    const end = html.startsWith('<!--', tagStart) ? html.indexOf('-->', tagStart + 4) + 2 : tagEnd(html, tagStart);
    if (end < 2) {
      textStart = html.length;
      break;
    }
    textStart = end + 1;
    at = html.indexOf('<', textStart);
    // A comment, a declaration, a processing instruction or a bogus comment holds nothing for the page.
    if (!rawName) continue;
    const name = rawName.toLowerCase();
    if (closing) {
      endTag(name);
      continue;
    }
    startTag(name, tagStart, end, rawName);
    if (name === 'plaintext') {
      countText(textStart, html.length);
      textStart = html.length;
      break;
    }
    if (RAW_TEXT_ELEMENTS.has(name)) {
      const close = new RegExp(`</${name}[\\s/>]`, 'ig');
      close.lastIndex = textStart;
      textStart = close.exec(html)?.index ?? html.length;
      at = html.indexOf('<', textStart);
    }
  }
  if (textStart < html.length) countText(textStart, html.length);
  popTo(0);
  const overBudget = tally.judge();
  return { html: applyEdits(html, edits), leftOut: tally.leftOut(), overBudget, counts: tally.counts };
}

function attributeOf(attributes: readonly TagAttribute[], name: string): TagAttribute | undefined {
  return attributes.find((attribute) => attribute.name === name);
}

/** The cell's tag with its spans written as clamped, or null when they stand as written. */
function withSpans(html: string, cell: PlacedCell): string | null {
  const changes = (['colspan', 'rowspan'] as const)
    .map((name) => ({ attribute: attributeOf(cell.attributes, name), value: String(cell.spans[name]) }))
    .filter(({ attribute, value }) => attribute !== undefined && attribute.valueStart >= 0 && attribute.value !== value)
    .sort((a, b) => b.attribute!.valueStart - a.attribute!.valueStart);
  if (changes.length === 0) return null;
  let tag = html.slice(cell.tagStart, cell.tagEnd + 1);
  for (const { attribute, value } of changes) {
    tag = tag.slice(0, attribute!.valueStart - cell.tagStart) + value + tag.slice(attribute!.valueEnd - cell.tagStart);
  }
  return tag;
}

function applyEdits(html: string, edits: Edit[]): string {
  if (edits.length === 0) return html;
  edits.sort((a, b) => a.start - b.start);
  const pieces: string[] = [];
  let at = 0;
  for (const edit of edits) {
    pieces.push(html.slice(at, edit.start), edit.text);
    at = edit.end;
  }
  pieces.push(html.slice(at));
  return pieces.join('');
}
