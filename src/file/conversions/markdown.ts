import { attrOf, childrenOf, extractText, htmlSourceOf, marksOf, type DocMark, type DocNode } from './document-tree';
import type { KeptAside } from './kept-aside';
import { columnAlignment, isDataAddress, writtenMarks } from './markdown-carried';
import { markdownToJson } from './markdown-reader';

export { markdownToJson, readMarkdownFile, type MarkdownFile } from './markdown-reader';

/**
 * The editor tree as Markdown (CommonMark with GitHub's tables and strike-through), read back by
 * `markdownToJson`; the front matter kept aside from the file it came from goes first.
 */
export function jsonToMarkdown(doc: DocNode, aside?: KeptAside | null): string {
  return `${aside?.frontMatter ?? ''}${blocksToMd(childrenOf(doc))}\n`;
}

/** Blocks separated by blank lines. */
function blocksToMd(blocks: DocNode[]): string {
  return blockTexts(blocks).join('\n\n');
}

/** Each block that Markdown writes; a list right after another of its kind changes marker so the two stay apart. */
function blockTexts(blocks: DocNode[]): string[] {
  const written: string[] = [];
  let previous: { type: string; marker: ListMarker } | null = null;
  for (const block of blocks) {
    const marker = listMarkerFor(block.type, previous);
    const text = blockToMd(block, marker);
    if (text === '') continue;
    written.push(text);
    previous = { type: block.type ?? '', marker };
  }
  return written;
}

type ListMarker = 'first' | 'second';

function listMarkerFor(type: string | undefined, previous: { type: string; marker: ListMarker } | null): ListMarker {
  return previous !== null && previous.type === type && previous.marker === 'first' ? 'second' : 'first';
}

function blockToMd(node: DocNode, marker: ListMarker): string {
  switch (node.type) {
    case 'paragraph':
      return inlineToMd(childrenOf(node), 'paragraph');
    case 'heading':
      return headingToMd(node);
    case 'bulletList':
      return listToMd(node, () => (marker === 'first' ? '- ' : '* '));
    case 'orderedList': {
      const start = listStart(node);
      const delimiter = marker === 'first' ? '.' : ')';
      return listToMd(node, (i) => `${start + i}${delimiter} `);
    }
    case 'blockquote':
      return prefixLines(blocksToMd(childrenOf(node)), '> ', '>');
    case 'codeBlock':
      return codeBlockToMd(node);
    case 'horizontalRule':
      return '---';
    case 'table':
      return tableToMd(node);
    case 'image':
      return inlineToMd([node], 'paragraph');
    case 'htmlBlock':
      return htmlSourceOf(node);
    default:
      return '';
  }
}

function headingToMd(node: DocNode): string {
  const level = attrOf(node, 'level');
  const hashes = '#'.repeat(typeof level === 'number' && level >= 1 && level <= 6 ? Math.floor(level) : 1);
  const text = inlineToMd(childrenOf(node), 'heading');
  return text === '' ? hashes : `${hashes} ${text}`;
}

function listStart(node: DocNode): number {
  const start = attrOf(node, 'start');
  return typeof start === 'number' && Number.isInteger(start) && start >= 0 && start < 1e9 ? start : 1;
}

function prefixLines(text: string, prefix: string, blankPrefix: string): string {
  return text
    .split('\n')
    .map((line) => (line === '' ? blankPrefix : prefix + line))
    .join('\n');
}

/**
 * Items one line after another (a tight list) unless the list is loose, or an item's blocks cannot
 * stand on the lines right after each other; otherwise blank lines part the items and their blocks.
 */
function listToMd(list: DocNode, markerOf: (index: number) => string): string {
  const items = childrenOf(list);
  const tight = attrOf(list, 'loose') !== true && items.every(isTightItem);
  const separator = tight ? '\n' : '\n\n';
  return items.map((item, i) => listItemToMd(item, markerOf(i), separator)).join(separator);
}

function isTightItem(item: DocNode): boolean {
  // An empty first paragraph is not written: what follows it goes on the marker's line.
  const blocks = childrenOf(item).filter((block, i) => i > 0 || block.type !== 'paragraph' || childrenOf(block).length > 0);
  return blocks.every((block, i) => i === 0 || followsDirectly(blocks[i - 1], block));
}

/** Whether `next`, on the line right after `previous`, is still read as a block of its own. */
function followsDirectly(previous: DocNode, next: DocNode): boolean {
  switch (previous.type) {
    // A line below text that does not start a block goes on with that text.
    case 'paragraph':
    case 'bulletList':
    case 'orderedList':
      return next.type === 'codeBlock' || next.type === 'blockquote' || next.type === 'heading' || canInterruptParagraph(next);
    case 'codeBlock':
    case 'heading':
    case 'horizontalRule':
      return true;
    default:
      return false;
  }
}

/** A list may start right below a paragraph line only when its first item has text, and counts from 1. */
function canInterruptParagraph(block: DocNode): boolean {
  if (block.type !== 'bulletList' && block.type !== 'orderedList') return false;
  if (block.type === 'orderedList' && listStart(block) !== 1) return false;
  const firstBlock = childrenOf(childrenOf(block)[0])[0];
  return firstBlock?.type === 'paragraph' && inlineToMd(childrenOf(firstBlock), 'paragraph') !== '';
}

function listItemToMd(item: DocNode, marker: string, separator: string): string {
  const [first, ...rest] = childrenOf(item);
  const blocks = first?.type === 'paragraph' ? [taskBox(inlineToMd(childrenOf(first), 'paragraph')), ...blockTexts(rest)] : blockTexts(childrenOf(item));
  // Markdown keeps no empty paragraph: what follows one goes on the marker's line.
  const body = blocks.filter((text) => text !== '').join(separator);
  const indent = ' '.repeat(marker.length);
  const lines = body.split('\n');
  const head = lines[0] === '' ? marker.trimEnd() : marker + lines[0];
  return [head, ...lines.slice(1).map((line) => (line === '' ? line : indent + line))].join('\n');
}

/** An item whose text starts with a box, "[ ]" or "[x]", keeps it as the task box Markdown reads it as. */
function taskBox(markdown: string): string {
  return markdown.replace(/^\\\[([ xX])\\\](?=[ \t])/, '[$1]');
}

function codeBlockToMd(node: DocNode): string {
  const text = extractText(node);
  const longestRun = Math.max(0, ...(text.match(/`+/g) ?? []).map((run) => run.length));
  const fence = '`'.repeat(Math.max(3, longestRun + 1));
  const language = attrOf(node, 'language');
  const info = typeof language === 'string' ? (language.trim().split(/\s+/)[0] ?? '').replace(/`/g, '') : '';
  return text === '' ? `${fence}${info}\n${fence}` : `${fence}${info}\n${text}\n${fence}`;
}

/** A pipe table; a row of header cells first, or an empty header row when the table has none. */
function tableToMd(table: DocNode): string {
  const rows = childrenOf(table);
  const width = rows.reduce((widest, row) => Math.max(widest, childrenOf(row).length), 0);
  if (width === 0) return '';
  const firstIsHeader = childrenOf(rows[0]).every((cell) => cell.type === 'tableHeader');
  const bodyRows = firstIsHeader ? rows.slice(1) : rows;
  const line = (cells: string[]) => `| ${cells.join(' | ')} |`;
  const texts = (row: DocNode | undefined) =>
    Array.from({ length: width }, (_, i) => cellToMd(childrenOf(row)[i]));
  const rule = Array.from({ length: width }, (_, column) => alignmentRule(table, column));
  return [line(firstIsHeader ? texts(rows[0]) : Array<string>(width).fill('')), line(rule), ...bodyRows.map((row) => line(texts(row)))].join('\n');
}

/** A column whose cells are all aligned alike, left, centred or right, says so in its rule. */
function alignmentRule(table: DocNode, column: number): string {
  const align = columnAlignment(table, column);
  if (align === 'left') return ':---';
  if (align === 'center') return ':---:';
  if (align === 'right') return '---:';
  return '---';
}

function cellToMd(cell: DocNode | undefined): string {
  return childrenOf(cell)
    .map(blockInCellToMd)
    .filter((text) => text !== '')
    .join(' ');
}

/** A cell holds one line of inline content: its blocks give their text, HTML its source as a tag in the line. */
function blockInCellToMd(block: DocNode): string {
  if (block.type === 'paragraph' || block.type === 'heading') return inlineToMd(childrenOf(block), 'cell');
  if (block.type === 'htmlBlock') return inlineHtmlToMd(block, 'cell');
  return escapeText(extractText(block), 'cell');
}

type InlinePlace = 'paragraph' | 'heading' | 'cell';

/** Delimiters of the marks Markdown writes around text; the code mark is a span of its own. */
const MARK_DELIMITERS: Readonly<Record<string, string>> = { bold: '**', italic: '*', strike: '~~' };

interface OpenMark {
  mark: DocMark;
  delimiter: string;
}

/**
 * Inline content with each mark opened where it starts and closed where it ends, so neighbouring
 * nodes share one pair of delimiters; white space at a mark's edges stays outside its delimiters,
 * where Markdown reads it.
 */
function inlineToMd(nodes: DocNode[], place: InlinePlace): string {
  const open: OpenMark[] = [];
  const out = new InlineOutput();
  let pendingSpace = '';

  const written = trimTrailingBreaks(nodes);
  const closeAllBut = (marks: DocMark[]) => {
    let keep = 0;
    while (keep < open.length && marks.some((mark) => sameMark(mark, open[keep].mark))) keep++;
    while (open.length > keep) out.close(open.pop()!);
  };
  written.forEach((node, index) => {
    if (node.type === 'hardBreak') {
      // Emphasis that ends at the break closes before it: at the start of the next line it could not.
      closeAllBut(writtenMarks(written.slice(index + 1).find((next) => next.type !== 'hardBreak')!));
      out.add(pendingSpace + (place === 'paragraph' ? '\\\n' : ' '));
      pendingSpace = '';
      return;
    }
    const bare = staysBare(node, written, index);
    const autolink = bare || isAutolink(node, written, index);
    const text = bare ? node.text : autolink ? `<${node.text}>` : nodeToMd(node, place);
    if (text === null) return;
    const [lead, body, trail] = node.type === 'text' && !hasCode(node) && !autolink ? splitEdgeSpace(text) : ['', text, ''];
    // Blanks alone carry no visible mark, and empty delimiters would read as text.
    const marks = body === '' ? [] : markStackFor(node, written, index).filter((mark) => !(autolink && mark.type === 'link'));
    closeAllBut(marks);
    out.add(pendingSpace + lead);
    const opened = marks
      .filter((mark) => !open.some((held) => sameMark(held.mark, mark)))
      .map((mark) => ({ mark, delimiter: delimiterAfter(mark, out.text) }));
    open.push(...opened);
    out.open(opened.map(({ delimiter }) => delimiter), body);
    out.add(body);
    pendingSpace = trail;
  });
  while (open.length > 0) out.close(open.pop()!);
  out.add(pendingSpace);
  return place === 'paragraph' ? keepLineEdgeSpace(out.text) : trimTableOrHeadingText(out.text);
}

/**
 * Markdown text being built that keeps each run of emphasis delimiters able to open or close where it
 * stands: a run between a word character and punctuation does neither, so that word character is
 * written as a character reference, which Markdown counts as punctuation.
 */
class InlineOutput {
  text = '';
  private guardNext = false;

  add(piece: string): void {
    if (piece === '') return;
    const first = String.fromCodePoint(piece.codePointAt(0)!);
    this.text += this.guardNext && isWordChar(first) ? characterReference(first) + piece.slice(first.length) : piece;
    this.guardNext = false;
  }

  open(delimiters: string[], body: string): void {
    const [first] = delimiters;
    if (first !== undefined && first !== '[') {
      const before = lastChar(this.text);
      const after = delimiters.length > 1 ? delimiters[1][0] : body[0] ?? '';
      if (isWordChar(before) && (first.startsWith('_') || !isWordChar(after))) {
        this.text = this.text.slice(0, -before.length) + characterReference(before);
      }
    }
    delimiters.forEach((delimiter) => this.add(delimiter));
  }

  close(held: OpenMark): void {
    const before = lastChar(this.text);
    this.add(closing(held));
    this.guardNext = held.mark.type !== 'link' && (held.delimiter.startsWith('_') || !isWordChar(before));
  }
}

function lastChar(text: string): string {
  return Array.from(text.slice(-2)).pop() ?? '';
}

/** Neither white space nor punctuation, as Markdown tells which delimiters may open and close. */
function isWordChar(char: string): boolean {
  return char !== '' && !/[\s\p{P}\p{S}]/u.test(char);
}

/** A hard break that ends a paragraph has no Markdown form and shows nothing. */
function trimTrailingBreaks(nodes: DocNode[]): DocNode[] {
  let end = nodes.length;
  while (end > 0 && nodes[end - 1].type === 'hardBreak') end--;
  return nodes.slice(0, end);
}

/** Emphasis opened right where other emphasis closed takes underscores, so the two runs of stars do not merge. */
function delimiterAfter(mark: DocMark, out: string): string {
  if (mark.type === 'link') return '[';
  const delimiter = MARK_DELIMITERS[mark.type] ?? '';
  return delimiter.startsWith('*') && out.endsWith('*') ? delimiter.replace(/\*/g, '_') : delimiter;
}

function hasCode(node: DocNode): boolean {
  return marksOf(node).some((mark) => mark.type === 'code');
}

/**
 * The marks a node is wrapped in, outermost first: those running on longest open first, and of those
 * ending together a link inside the others, as "**[a](b)**" is written.
 */
function markStackFor(node: DocNode, nodes: DocNode[], index: number): DocMark[] {
  if (node.type === 'hardBreak') return [];
  const marks = writtenMarks(node).filter((mark) => mark.type !== 'code');
  // A hard break carries no mark of its own and is no end of one.
  const runLength = (mark: DocMark) => {
    let run = 0;
    for (const next of nodes.slice(index + 1)) {
      if (next.type === 'hardBreak') continue;
      if (!writtenMarks(next).some((other) => sameMark(other, mark))) break;
      run++;
    }
    return run;
  };
  const isLink = (mark: DocMark) => (mark.type === 'link' ? 1 : 0);
  return marks
    .map((mark, order) => ({ mark, order, run: runLength(mark) }))
    .sort((a, b) => b.run - a.run || isLink(a.mark) - isLink(b.mark) || a.order - b.order)
    .map(({ mark }) => mark);
}

/** An absolute address, or a mail address, as Markdown writes it between angle brackets. */
const AUTOLINK_ADDRESS = /^[A-Za-z][A-Za-z0-9+.-]{1,31}:[^\s<>\u0000-\u001f]*$/;
const AUTOLINK_MAIL = /^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$/;

/** The link of a text node that is alone in it, without a title; undefined for any other node. */
function linkAlone(node: DocNode, nodes: DocNode[], index: number): DocMark | undefined {
  if (node.type !== 'text' || hasCode(node)) return undefined;
  const link = writtenMarks(node).find((mark) => mark.type === 'link');
  if (!link || linkTitle(link) !== '') return undefined;
  const alone = [nodes[index - 1], nodes[index + 1]].every((next) => !next || !writtenMarks(next).some((mark) => sameMark(mark, link)));
  return alone ? link : undefined;
}

/** A link that shows its own address, alone in its link: written "<address>", as the address alone reads. */
function isAutolink(node: DocNode, nodes: DocNode[], index: number): node is DocNode & { text: string } {
  const link = linkAlone(node, nodes, index);
  if (!link) return false;
  const text = node.text ?? '';
  const href = linkHref(link);
  return (href === text && AUTOLINK_ADDRESS.test(text)) || (href === `mailto:${text}` && AUTOLINK_MAIL.test(text));
}

/**
 * Whether an address that the file wrote bare may be written bare again: it carries no other mark, and
 * with the characters around it, it reads back as the same link of the same text.
 */
function staysBare(node: DocNode, nodes: DocNode[], index: number): node is DocNode & { text: string } {
  const link = linkAlone(node, nodes, index);
  if (link?.attrs?.bare !== true || writtenMarks(node).length > 1) return false;
  const before = nodes[index - 1]?.type === 'text' ? (nodes[index - 1].text ?? '').slice(-1) : '';
  const after = nodes[index + 1]?.type === 'text' ? (nodes[index + 1].text ?? '').slice(0, 1) : '';
  const read = childrenOf(childrenOf(markdownToJson(`${before}${node.text}${after}`))[0]);
  return read.some((piece) => piece.text === node.text && writtenMarks(piece).some((mark) => mark.type === 'link' && linkHref(mark) === linkHref(link)));
}

function sameMark(a: DocMark, b: DocMark): boolean {
  return a.type === b.type && (a.type !== 'link' || (linkHref(a) === linkHref(b) && linkTitle(a) === linkTitle(b)));
}

function closing({ mark, delimiter }: OpenMark): string {
  if (mark.type !== 'link') return delimiter;
  const title = linkTitle(mark);
  return `](${linkDestination(linkHref(mark))}${title ? ` "${title.replace(/["\\]/g, '\\$&')}"` : ''})`;
}

function linkHref(mark: DocMark): string {
  const href = mark.attrs?.href;
  return typeof href === 'string' ? href : '';
}

function linkTitle(mark: DocMark): string {
  const title = mark.attrs?.title;
  return typeof title === 'string' ? title : '';
}

/** An address as a link destination: in angle brackets when it holds blanks, escaped so it reads back as written. */
function linkDestination(href: string): string {
  const escaped = escapeEntities(href).replace(/\\(?=[!-/:-@[-`{-~])/g, '\\\\');
  if (/[\s<>]/.test(href) || href === '') return `<${escaped.replace(/[<>\n]/g, (c) => (c === '\n' ? ' ' : `\\${c}`))}>`;
  return escaped.replace(/[()]/g, '\\$&');
}

/** A node's text as Markdown, or null when Markdown does not carry the node. */
function nodeToMd(node: DocNode, place: InlinePlace): string | null {
  if (node.type === 'htmlInline') return inlineHtmlToMd(node, place);
  if (node.type === 'text') {
    const text = node.text ?? '';
    if (hasCode(node)) return codeSpan(text, place);
    return escapeText(place === 'paragraph' ? text : text.replace(/\n/g, ' '), place);
  }
  if (node.type === 'image') {
    const src = attrOf(node, 'src');
    if (typeof src !== 'string' || src === '' || isDataAddress(src)) return null;
    const alt = attrOf(node, 'alt');
    const title = attrOf(node, 'title');
    const titled = typeof title === 'string' && title !== '' ? ` "${title.replace(/["\\]/g, '\\$&')}"` : '';
    return `![${escapeText(typeof alt === 'string' ? alt : '', 'cell')}](${linkDestination(src)}${titled})`;
  }
  return null;
}

/**
 * A tag as written, its lines kept in a paragraph without the blanks around them (a tag alone on one
 * line would read as a block); on one line where a line inside it could start a block, and in a
 * table cell or heading.
 */
function inlineHtmlToMd(node: DocNode, place: InlinePlace): string {
  const lines = htmlSourceOf(node).split(/[ \t]*\r?\n[ \t]*/);
  const startsBlock = lines.slice(1).some((line) => /^(?:[>#*+=~`<-]|\d+[.)])/.test(line));
  const text = lines.join(place === 'paragraph' && !startsBlock ? '\n' : ' ');
  // A cell ends at a bare pipe, even inside a tag; the table reads an escaped one as the pipe.
  return place === 'cell' ? text.replace(/\|/g, '\\|') : text;
}

/** Code as a span; in a table cell its pipes are escaped, which the cell reads as pipes. */
function codeSpan(text: string, place: InlinePlace): string {
  const flat = text.replace(/\n/g, ' ');
  const longestRun = Math.max(0, ...(flat.match(/`+/g) ?? []).map((run) => run.length));
  const ticks = '`'.repeat(longestRun + 1);
  const padded = /^[ `]|[ `]$/.test(flat) && flat.trim() !== '' ? ` ${flat} ` : flat;
  const span = `${ticks}${padded}${ticks}`;
  return place === 'cell' ? span.replace(/\|/g, '\\|') : span;
}

function splitEdgeSpace(text: string): [string, string, string] {
  const match = /^([ \t]*)([\s\S]*?)([ \t]*)$/.exec(text)!;
  return [match[1], match[2], match[3]];
}

/**
 * Backslashes before every character that Markdown could read as markup: the inline delimiters
 * everywhere, and the block markers where a line starts.
 */
function escapeText(text: string, place: InlinePlace): string {
  // A "!" that ends the text could meet a link's bracket and read as a picture.
  let escaped = escapeEntities(text.replace(/[\\`*_[\]<~|]|!$/g, '\\$&'));
  escaped = escaped.replace(/(^|\n)([ \t]*)([#>+=-]|\d+(?=[.)]))/g, (_, start: string, space: string, marker: string) =>
    /^\d/.test(marker) ? `${start}${space}${marker}\\` : `${start}${space}\\${marker}`,
  );
  if (place === 'heading') escaped = escaped.replace(/([ \t])#/g, '$1\\#');
  return place === 'paragraph' ? escaped.replace(/\n/g, '\\\n') : escaped;
}

function escapeEntities(text: string): string {
  return text.replace(/&(?=#?[0-9A-Za-z]+;)/g, '\\&');
}

/**
 * A paragraph's lines lose their leading and trailing blanks in Markdown, and a line that starts with
 * four blanks turns into code: the blanks at a line's edges are written as character references.
 */
function keepLineEdgeSpace(markdown: string): string {
  return markdown
    .split('\n')
    .map((line) =>
      line
        .replace(/^[ \t]/, (c) => characterReference(c))
        .replace(/[ \t](\\?)$/, (c, backslash: string) => characterReference(c[0]) + backslash),
    )
    .join('\n');
}

function trimTableOrHeadingText(markdown: string): string {
  return markdown.replace(/^[ \t]/, (c) => characterReference(c)).replace(/[ \t]$/, (c) => characterReference(c));
}

function characterReference(char: string): string {
  return `&#${char.codePointAt(0)};`;
}
