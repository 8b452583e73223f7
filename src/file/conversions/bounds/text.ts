// Bounds text before a converter builds anything of it: a few megabytes of table rows, list lines or
// emphasis become millions of pieces, and the converter's own pieces cost gigabytes before its tree can
// be judged. These counts come before the reading, so they refuse only what certainly exceeds what the
// window can take; the tree read from the text is judged exactly afterwards.
import { addPageCounts, noPageCounts, tooLargeReason, TooLargeToOpen, type PageCounts } from './limits';
import { NODE_PIECES } from './pieces';

function judge(counts: PageCounts): void {
  const reason = tooLargeReason(counts);
  if (reason) throw new TooLargeToOpen(reason);
}

/** The pieces of the nodes of these types, so many of each. */
function nodes(...types: string[]): Partial<PageCounts> {
  const counts: Partial<PageCounts> = {};
  for (const type of types) counts[NODE_PIECES[type]] = (counts[NODE_PIECES[type]] ?? 0) + 1;
  return counts;
}

const isBlank = (line: string) => line.trim() === '';

/** What pasted plain text brings: the editor makes a paragraph of one run of each line that holds text. */
export function pastedTextCounts(text: string): PageCounts {
  const counts = { ...noPageCounts(), characters: text.length };
  for (const line of text.split('\n')) if (line.replace(/\r$/, '') !== '') addPageCounts(counts, nodes('paragraph', 'text'));
  return counts;
}

/** What plain text brings, counted as it is read: a paragraph for each passage between blank lines, a run for each of its lines and a line break between them. */
export function plainTextCounts(text: string): PageCounts {
  const counts = { ...noPageCounts(), characters: text.length };
  let started = false;
  // Lines of blanks count inside a passage only: its ends are trimmed.
  let blankLines = 0;
  for (const line of text.split('\n')) {
    if (line.replace(/\r$/, '') === '') {
      started = false;
      blankLines = 0;
    } else if (isBlank(line)) {
      if (started) blankLines += 1;
    } else {
      addPageCounts(counts, started ? nodes('hardBreak', 'text') : nodes('paragraph', 'text'), started ? blankLines + 1 : 1);
      started = true;
      blankLines = 0;
    }
  }
  return counts;
}

/** Throws `TooLargeToOpen` for plain text the window cannot take. */
export const boundPlainText = (text: string): void => judge(plainTextCounts(text));

/** A fence that opens or closes a code block: three backquotes or tildes or more. */
const FENCE = /^ {0,3}(`{3,}|~{3,})/;
const QUOTE_MARKS = /^(?: {0,3}> ?)+/;
const THEMATIC_BREAK = /^ {0,3}(?:(?:\*[ \t]*){3,}|(?:-[ \t]*){3,}|(?:_[ \t]*){3,})$/;
const BULLET_ITEM = /^ {0,3}[-*+](?:[ \t]|$)/;
const ORDERED_ITEM = /^ {0,3}(\d{1,9})[.)](?:[ \t]|$)/;
const INDENTED = /^(?: {4}|\t)/;
const TABLE_DELIMITER_ROW = /^ {0,3}\|?[ \t]*:?-+:?[ \t]*(?:\|[ \t]*:?-+:?[ \t]*)*\|?[ \t]*$/;
/** A code span: a run of backquotes, what it holds, and a run of as many. */
const CODE_SPAN = /(`+)(?!`)[\s\S]*?(?<!`)\1(?!`)/g;
/** Emphasis, strong emphasis and strike-through that cannot be read otherwise: opened after a blank or the start, closed before one or the end. */
const SURE_EMPHASIS = /(?<![^\s(])(\*{1,3}|_{1,3}|~~)(?=[^\s*_~])[^\n*_~]*?[^\s*_~]\1(?![^\s).,;:!?])/g;
const LINK = /!?\[[^\]\n]*\]\([^)\n]*\)/g;
const WEB_ADDRESS = /(?<![\w@/])(?:https?:\/\/|ftp:\/\/|mailto:|www\.)[^\s<>]/g;
const HTML_TAG = /<\/?[A-Za-z][A-Za-z0-9-]*(?:\s[^<>\n]*)?>/g;

const countOf = (text: string, pattern: RegExp) => text.match(pattern)?.length ?? 0;

/** The pieces a line's inline markup certainly makes beyond its first run: code spans, emphasis, links, addresses, tags. */
function inlinePieces(line: string): number {
  let spans = 0;
  const rest = line.includes('`')
    ? line.replace(CODE_SPAN, () => {
        spans += 1;
        return ' ';
      })
    : line;
  if (!/[*_~[<:w]/.test(rest)) return spans;
  return spans + countOf(rest, SURE_EMPHASIS) + countOf(rest, LINK) + countOf(rest, WEB_ADDRESS) + countOf(rest, HTML_TAG);
}

/**
 * What Markdown brings, counted on its lines as the reader will read them, no more: a paragraph where one
 * starts, an item for each list line, the cells of each table's rows and the runs its inline markup makes.
 * What code blocks and code spans hold is text only.
 */
export function markdownTextCounts(text: string): PageCounts {
  const counts = { ...noPageCounts(), characters: text.length };
  let fence: string | null = null;
  let afterBlank = true;
  let inList = false;
  let inParagraph = false;
  let tableColumns = 0;
  const lines = text.split('\n');
  for (let i = 0; i < lines.length; i++) {
    const raw = lines[i];
    if (fence !== null) {
      const closing = FENCE.exec(raw);
      if (closing && closing[1][0] === fence[0] && closing[1].length >= fence.length && isBlank(raw.slice(closing[0].length))) fence = null;
      continue;
    }
    const line = raw.replace(QUOTE_MARKS, '');
    if (isBlank(line)) {
      afterBlank = true;
      inParagraph = false;
      tableColumns = 0;
      continue;
    }
    const opening = FENCE.exec(line);
    if (opening && !(opening[1][0] === '`' && line.slice(opening[0].length).includes('`'))) {
      fence = opening[1];
      addPageCounts(counts, nodes('codeBlock'));
      inParagraph = false;
      afterBlank = false;
      continue;
    }
    // Indented after a blank line is code, or more of a list item: either way no piece is sure.
    if (afterBlank && INDENTED.test(line) && !inParagraph) continue;
    afterBlank = false;
    if (tableColumns > 0 && line.includes('|')) {
      counts.cells += tableColumns;
      counts.paragraphs += tableColumns;
      counts.runs += inlinePieces(line);
      continue;
    }
    tableColumns = 0;
    if (THEMATIC_BREAK.test(line)) {
      addPageCounts(counts, nodes('horizontalRule'));
      inParagraph = false;
      continue;
    }
    const ordered = ORDERED_ITEM.exec(line);
    if (BULLET_ITEM.test(line) || (ordered && (!inParagraph || inList || ordered[1] === '1'))) {
      addPageCounts(counts, nodes('listItem', 'paragraph', 'text'));
      counts.runs += inlinePieces(line);
      inList = true;
      inParagraph = true;
      continue;
    }
    const delimiter = lines[i + 1]?.replace(QUOTE_MARKS, '');
    if (line.includes('|') && delimiter !== undefined && delimiter.includes('|') && TABLE_DELIMITER_ROW.test(delimiter)) {
      tableColumns = delimiter.split('|').filter((cell) => cell.trim() !== '').length;
      counts.cells += tableColumns;
      counts.paragraphs += tableColumns;
      counts.runs += inlinePieces(line);
      i += 1;
      inParagraph = false;
      continue;
    }
    if (!inParagraph) {
      addPageCounts(counts, nodes('paragraph', 'text'));
      inList = false;
    }
    counts.runs += inlinePieces(line);
    inParagraph = true;
  }
  return counts;
}

/** Throws `TooLargeToOpen` for Markdown the window cannot take. */
export const boundMarkdownText = (text: string): void => judge(markdownTextCounts(text));

const TYPE_NAMES = Object.keys(NODE_PIECES).join('|');
/** Node types of the own format whose nodes are pieces of the page. */
const NODE_TYPE = new RegExp(`"type"\\s*:\\s*"(${TYPE_NAMES})"`, 'g');

/**
 * Throws `TooLargeToOpen` for the text of a file of the own format whose nodes, counted by their types before
 * the text is parsed, are more than the window can take: parsed, a million small nodes take gigabytes of their own.
 */
export function boundFoliraText(text: string): void {
  const counts = noPageCounts();
  for (const match of text.matchAll(NODE_TYPE)) counts[NODE_PIECES[match[1]]] += 1;
  judge(counts);
}
