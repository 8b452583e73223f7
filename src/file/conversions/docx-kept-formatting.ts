// What the reader library leaves out of its HTML but the editor holds: paragraph alignment, page breaks,
// and each run's font and size. A page break becomes a paragraph of a style of its own, which the reader's
// style map makes the editor's page break. Alignments and fonts are marked where they stand, with Unicode
// noncharacters that no text keeps (they are taken out of the document's own strings first). The marks
// pass through the reader as the text they are; its HTML is then read as a document, and each mark is
// made into markup where it stands in that document, whatever shape the reader gave the elements around it.
import { dropCapJoiner, type DropCapJoiner } from './docx-drop-caps';

const RUN_STYLE = '\uFDD0';
const RUN_STYLE_END = '\uFDD1';
const RUN_END = '\uFDD2';
const ALIGNED = '\uFDD3';
/** The name of the style of a page break's paragraph: no style of the document has it, since no string of it holds the marks. */
const PAGE_BREAK_STYLE = '\uFDD4';
const MARKS = /[\uFDD0-\uFDD4]/g;
const HAS_MARK = /[\uFDD0-\uFDD3]/;
/** A mark as it stands in the HTML's text: a run's style number, a run's end, an alignment. */
const MARK_TOKEN = /\uFDD0(\d+)\uFDD1|\uFDD2|\uFDD3([crj])/g;
/** A text that is a whole run with a style: its style number, then its text. */
const WHOLE_RUN = /^\uFDD0(\d+)\uFDD1([^\uFDD0-\uFDD4]*)\uFDD2$/;

/** Added to the reader's style map: a page break's paragraph is the editor's page break. */
export const KEPT_FORMATTING_STYLEMAP: readonly string[] = [`p[style-name='${PAGE_BREAK_STYLE}'] => div[data-page-break='true']:fresh`];

const withoutMarks = (text: string) => text.replace(MARKS, '');

/** Word's alignments the editor holds, by the letter that marks them; left and start are the editor's own default. */
const ALIGNMENTS: ReadonlyMap<string, string> = new Map([
  ['c', 'center'],
  ['r', 'right'],
  ['j', 'justify'],
]);
const LETTER_OF_ALIGNMENT: ReadonlyMap<string, string> = new Map([
  ['center', 'c'],
  ['right', 'r'],
  ['end', 'r'],
  ['both', 'j'],
  ['distribute', 'j'],
  ['lowKashida', 'j'],
  ['mediumKashida', 'j'],
  ['highKashida', 'j'],
  ['thaiDistribute', 'j'],
]);

/** The largest size Word gives a run, in points. */
const MAX_FONT_POINTS = 1638;

/** An element of the reader's document, as far as the marking reads it. */
export interface ReaderElement {
  type: string;
  children?: ReaderElement[];
  [property: string]: unknown;
}

const text = (value: string): ReaderElement => ({ type: 'text', value });

/** A run of the reader's document without formatting of its own. */
const plainRun = (value: string): ReaderElement => ({
  type: 'run',
  children: [text(value)],
  styleId: null,
  styleName: null,
  isBold: false,
  isUnderline: false,
  isItalic: false,
  isStrikethrough: false,
  isAllCaps: false,
  isSmallCaps: false,
  verticalAlignment: 'baseline',
  font: null,
  fontSize: null,
  highlight: null,
});

const isPageBreak = (element: ReaderElement) => element.type === 'break' && element.breakType === 'page';
const holdsPageBreak = (element: ReaderElement) => element.type === 'run' && (element.children ?? []).some(isPageBreak);

/** Whether elements show anything: text, a picture, a tab, a note's number. */
function showsSomething(elements: readonly ReaderElement[]): boolean {
  return elements.some((element) => {
    if (element.type === 'text') return element.value !== '';
    if (element.type === 'bookmarkStart' || element.type === 'break') return false;
    return !element.children || showsSomething(element.children);
  });
}

/** A font name fit to stand quoted in a style declaration. */
const isPlainFontName = (font: unknown): font is string => typeof font === 'string' && /^[^'"\\;{}<>&\p{Cc}]+$/u.test(font) && font.trim() !== '';

/** The run's font and size as a style declaration; null when it has neither. */
function runStyle(run: ReaderElement): string | null {
  const pieces: string[] = [];
  if (isPlainFontName(run.font)) pieces.push(`font-family: '${run.font.trim()}'`);
  const size = run.fontSize;
  if (typeof size === 'number' && size > 0 && size <= MAX_FONT_POINTS) pieces.push(`font-size: ${size}pt`);
  return pieces.length > 0 ? pieces.join('; ') : null;
}

export interface KeptFormatting {
  /** Marks the reader's document: its `transformDocument` option. */
  mark<T>(document: T): T;
  /** The reader's HTML of that document, the marks made into markup. */
  restore(html: string): string;
}

/** `dropCaps`: the text of each drop cap of the main part, in order (`dropCapTexts`), each joined to the paragraph it begins. */
export function keptFormatting(dropCaps: readonly string[] = []): KeptFormatting {
  const styles: string[] = [];
  const styleNumbers = new Map<string, number>();
  const joinDropCaps: DropCapJoiner = dropCapJoiner(dropCaps);

  function markRun(run: ReaderElement): ReaderElement {
    const children = markAll(run.children ?? []);
    const style = runStyle(run);
    if (style === null) return { ...run, children };
    let number = styleNumbers.get(style);
    if (number === undefined) {
      number = styles.push(style) - 1;
      styleNumbers.set(style, number);
    }
    return { ...run, children: [text(`${RUN_STYLE}${number}${RUN_STYLE_END}`), ...children, text(RUN_END)] };
  }

  /** The paragraph cut at its page breaks: its pieces that show something, with a page break between each two. */
  function splitAtPageBreaks(paragraph: ReaderElement): ReaderElement[] {
    const children = paragraph.children ?? [];
    if (!children.some(holdsPageBreak)) return [paragraph];
    const pieces: ReaderElement[][] = [[]];
    for (const child of children) {
      if (!holdsPageBreak(child)) {
        pieces[pieces.length - 1].push(child);
        continue;
      }
      let part: ReaderElement[] = [];
      for (const element of child.children ?? []) {
        if (!isPageBreak(element)) {
          part.push(element);
          continue;
        }
        if (part.length > 0) pieces[pieces.length - 1].push({ ...child, children: part });
        pieces.push([]);
        part = [];
      }
      if (part.length > 0) pieces[pieces.length - 1].push({ ...child, children: part });
    }
    const pageBreak: ReaderElement = { ...paragraph, children: [], styleId: null, styleName: PAGE_BREAK_STYLE, numbering: null, alignment: null };
    // The list number stays with the first piece that shows.
    let numbering = paragraph.numbering;
    return pieces.flatMap((piece, index) => {
      const shown: ReaderElement[] = showsSomething(piece) ? [{ ...paragraph, children: piece, numbering }] : [];
      if (shown.length > 0) numbering = null;
      return index === 0 ? shown : [pageBreak, ...shown];
    });
  }

  function markParagraph(paragraph: ReaderElement): ReaderElement {
    const children = markAll(paragraph.children ?? []);
    const letter = typeof paragraph.alignment === 'string' ? LETTER_OF_ALIGNMENT.get(paragraph.alignment) : undefined;
    return { ...paragraph, children: letter && showsSomething(children) ? [plainRun(`${ALIGNED}${letter}`), ...children] : children };
  }

  function markAll(elements: readonly ReaderElement[]): ReaderElement[] {
    return joinDropCaps(elements).flatMap((element) => {
      if (element.type === 'paragraph') return splitAtPageBreaks(element).map(markParagraph);
      if (element.type === 'run') return [markRun(element)];
      return [marked(element)];
    });
  }

  function marked(element: ReaderElement): ReaderElement {
    const out: ReaderElement = { ...element };
    if (element.children) out.children = markAll(element.children);
    // Comments and notes hold their paragraphs as a body.
    if (Array.isArray(element.body)) out.body = markAll(element.body as ReaderElement[]);
    return out;
  }

  return {
    mark<T>(document: T): T {
      const root = document as unknown as ReaderElement;
      clearMarks(root);
      const out = marked(root);
      if (Array.isArray(root.comments)) out.comments = (root.comments as ReaderElement[]).map(marked);
      return out as unknown as T;
    },
    restore: (html) => (HAS_MARK.test(html) ? markedUp(html, styles) : html),
  };
}

/** Takes the marks out of every string the document holds, its notes and comments included, so that only the marking sets them. */
function clearMarks(value: unknown, seen = new Set<object>()): void {
  if (typeof value !== 'object' || value === null || seen.has(value)) return;
  seen.add(value);
  const record = value as Record<string, unknown>;
  for (const key of Object.keys(record)) {
    const member = record[key];
    if (typeof member === 'string') record[key] = withoutMarks(member);
    else clearMarks(member, seen);
  }
}

type Token = { kind: 'style'; number: number } | { kind: 'runEnd' } | { kind: 'aligned'; alignment: string };

function tokenOf(match: RegExpMatchArray): Token {
  if (match[1] !== undefined) return { kind: 'style', number: Number(match[1]) };
  if (match[2] !== undefined) return { kind: 'aligned', alignment: ALIGNMENTS.get(match[2])! };
  return { kind: 'runEnd' };
}

/** Paragraph-like elements: what an alignment belongs to. */
const BLOCK_SELECTOR = 'p, h1, h2, h3, h4, h5, h6, li, td, th, dd, dt';
/** Elements a list item may hold after its own text: its text ends where the first of them starts. */
const NOT_INLINE = new Set(['UL', 'OL', 'P', 'DIV', 'TABLE', 'BLOCKQUOTE', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'DL', 'PRE', 'HR']);

function appendText(pieces: DocumentFragment, text: string): void {
  const kept = withoutMarks(text);
  if (kept !== '') pieces.append(kept);
}

/** Each mark of the text as a place holder of its own in the document, in document order; a run that is one text is wrapped at once. */
function placeHolders(body: HTMLElement, styles: readonly string[]): Array<{ node: Comment; token: Token }> {
  const doc = body.ownerDocument;
  const texts: Text[] = [];
  const walker = doc.createTreeWalker(body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) if (HAS_MARK.test((node as Text).data)) texts.push(node as Text);
  const holders: Array<{ node: Comment; token: Token }> = [];
  for (const node of texts) {
    // Most runs are one text between their marks, wrapped here at once.
    const whole = WHOLE_RUN.exec(node.data);
    const style = whole && styles[Number(whole[1])];
    if (style) {
      const span = doc.createElement('span');
      span.setAttribute('style', style);
      span.textContent = whole[2];
      node.replaceWith(span);
      continue;
    }
    const pieces = doc.createDocumentFragment();
    let from = 0;
    for (const match of node.data.matchAll(MARK_TOKEN)) {
      appendText(pieces, node.data.slice(from, match.index));
      const holder = doc.createComment('');
      holders.push({ node: holder, token: tokenOf(match) });
      pieces.append(holder);
      from = match.index + match[0].length;
    }
    appendText(pieces, node.data.slice(from));
    node.replaceWith(pieces);
  }
  return holders;
}

/** What stands between two place holders, wrapped in an element that carries the run's style. */
function wrapBetween(start: ChildNode, end: ChildNode, style: string): void {
  const doc = start.ownerDocument!;
  const span = doc.createElement('span');
  span.setAttribute('style', style);
  if (start.parentNode === end.parentNode) {
    // The usual case, without a range: a range lives on in some documents and slows each later change.
    while (start.nextSibling && start.nextSibling !== end) span.append(start.nextSibling);
    start.after(span);
    return;
  }
  const range = doc.createRange();
  range.setStartAfter(start);
  range.setEndBefore(end);
  span.append(range.extractContents());
  range.insertNode(span);
  range.detach();
}

/** The paragraph a list item's own text makes, ahead of what else it holds, so that it can carry an alignment. */
function itemParagraph(item: Element): HTMLElement {
  const paragraph = item.ownerDocument.createElement('p');
  const inline: ChildNode[] = [];
  for (const child of item.childNodes) {
    if (NOT_INLINE.has(child.nodeName)) break;
    inline.push(child);
  }
  item.insertBefore(paragraph, inline[0] ?? item.firstChild);
  paragraph.append(...inline);
  return paragraph;
}

function align(holder: Node, alignment: string): void {
  let block = holder.parentElement?.closest(BLOCK_SELECTOR);
  if (!block) return;
  if (block.tagName === 'LI') block = itemParagraph(block);
  const style = (block as HTMLElement).style;
  // A style the style map gave the element is its own.
  if (!block.hasAttribute('style')) style.textAlign = alignment;
}

/** The HTML with its marks made into markup. */
function markedUp(html: string, styles: readonly string[]): string {
  const body = document.implementation.createHTMLDocument('').body;
  body.innerHTML = html;
  const holders = placeHolders(body, styles);
  const openRuns: Array<{ node: Comment; number: number }> = [];
  for (const { node, token } of holders) {
    if (token.kind === 'style') openRuns.push({ node, number: token.number });
    else if (token.kind === 'runEnd') {
      const start = openRuns.pop();
      const style = start && styles[start.number];
      if (start && style) wrapBetween(start.node, node, style);
    } else align(node, token.alignment);
  }
  for (const { node } of holders) node.remove();
  return body.innerHTML;
}
