// Bounds text before a converter builds anything of it: a few megabytes of table rows or list lines
// become millions of pieces, and the converter's own pieces cost gigabytes before its tree can be judged.
import { noPageCounts, tooLargeReason, TooLargeToOpen, type PageCounts } from './limits';

function judge(counts: PageCounts): void {
  const reason = tooLargeReason(counts);
  if (reason) throw new TooLargeToOpen(reason);
}

/** Throws `TooLargeToOpen` for plain text the page cannot hold: a paragraph for each line. */
export function boundPlainText(text: string): void {
  const lines = text.split('\n').length;
  judge({ ...noPageCounts(), characters: text.length, paragraphs: lines, runs: lines });
}

const LIST_LINE = /^\s*(?:[-*+]|\d{1,9}[.)])(?:\s|$)/;
const BLANK_LINE = /^\s*$/;

/**
 * Throws `TooLargeToOpen` for Markdown the page cannot hold, judged on its lines: a line with pipes holds about a
 * table cell for each pipe, a list line an item, and a line after a blank one starts a paragraph.
 */
export function boundMarkdownText(text: string): void {
  const counts = { ...noPageCounts(), characters: text.length };
  let afterBlank = true;
  for (const line of text.split('\n')) {
    const pipes = line.split('|').length - 1;
    counts.cells += pipes;
    if (LIST_LINE.test(line)) {
      counts.listItems += 1;
      counts.paragraphs += 1;
      counts.runs += 1;
    } else if (afterBlank && !BLANK_LINE.test(line)) {
      counts.paragraphs += 1;
      counts.runs += 1;
    }
    afterBlank = BLANK_LINE.test(line);
  }
  judge(counts);
}

/** Node types of the own format, by the kind of piece the page counts them as. */
const NODE_TYPE = /"type"\s*:\s*"(paragraph|heading|codeBlock|htmlBlock|horizontalRule|pageBreak|text|hardBreak|image|htmlInline|listItem|tableCell|tableHeader)"/g;
const PIECE_OF_TYPE: Readonly<Record<string, keyof PageCounts>> = {
  paragraph: 'paragraphs',
  heading: 'paragraphs',
  codeBlock: 'paragraphs',
  htmlBlock: 'paragraphs',
  horizontalRule: 'paragraphs',
  pageBreak: 'paragraphs',
  text: 'runs',
  hardBreak: 'runs',
  image: 'runs',
  htmlInline: 'runs',
  listItem: 'listItems',
  tableCell: 'cells',
  tableHeader: 'cells',
};

/**
 * Throws `TooLargeToOpen` for the text of a file of the own format whose nodes, counted by their types before
 * the text is parsed, are more than the page holds: parsed, a million small nodes take gigabytes of their own.
 */
export function boundFoliraText(text: string): void {
  const counts = noPageCounts();
  for (const match of text.matchAll(NODE_TYPE)) counts[PIECE_OF_TYPE[match[1]]] += 1;
  judge(counts);
}
