// What the reader library leaves out of its HTML but the editor holds: paragraph alignment, page breaks,
// and each run's font and size. The reader's document is marked where each of them stands, with Unicode
// noncharacters that no text keeps (they are taken out of the document's own strings first), and its HTML
// is then rewritten from the marks.

const RUN_STYLE = '\uFDD0';
const RUN_STYLE_END = '\uFDD1';
const RUN_END = '\uFDD2';
const ALIGNED = '\uFDD3';
const PAGE_BREAK = '\uFDD4';
const MARKS = /[\uFDD0-\uFDD4]/g;

const withoutMarks = (text: string) => text.replace(MARKS, '');

/** Word's alignments the editor holds, by the letter that marks them; left and start are the editor's own default. */
const ALIGNMENTS = { c: 'center', r: 'right', j: 'justify' } as const;
type AlignmentLetter = keyof typeof ALIGNMENTS;
const LETTER_OF_ALIGNMENT: Readonly<Record<string, AlignmentLetter>> = {
  center: 'c',
  right: 'r',
  end: 'r',
  both: 'j',
  distribute: 'j',
  lowKashida: 'j',
  mediumKashida: 'j',
  highKashida: 'j',
  thaiDistribute: 'j',
};

/** The largest size Word gives a run, in points. */
const MAX_FONT_POINTS = 1638;

/** An element of the reader's document, as far as the marking reads it. */
interface ReaderElement {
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

const escapeAttribute = (value: string) => value.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

export interface KeptFormatting {
  /** Marks the reader's document: its `transformDocument` option. */
  mark<T>(document: T): T;
  /** The reader's HTML of that document, the marks made into markup. */
  restore(html: string): string;
}

export function keptFormatting(): KeptFormatting {
  const styles: string[] = [];
  const styleNumbers = new Map<string, number>();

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
    const pageBreak: ReaderElement = { ...paragraph, children: [plainRun(PAGE_BREAK)], styleId: null, styleName: null, numbering: null, alignment: null };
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
    const letter = typeof paragraph.alignment === 'string' ? LETTER_OF_ALIGNMENT[paragraph.alignment] : undefined;
    return { ...paragraph, children: letter && showsSomething(children) ? [plainRun(`${ALIGNED}${letter}`), ...children] : children };
  }

  function markAll(elements: readonly ReaderElement[]): ReaderElement[] {
    return elements.flatMap((element) => {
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
    restore(html) {
      return html
        .replace(/<(p|h[1-6])((?:\s[^>]*)?)>\uFDD3([crj])/g, (_, tag: string, attributes: string, letter: AlignmentLetter) =>
          /\sstyle=/.test(attributes) ? `<${tag}${attributes}>` : `<${tag}${attributes} style="text-align: ${ALIGNMENTS[letter]}">`,
        )
        // A list item's text becomes a paragraph of its own, which holds the alignment; it ends where a nested list or the item does.
        .replace(/<li>\uFDD3([crj])([\s\S]*?)(?=<ul[\s>]|<ol[\s>]|<\/li>)/g, (_, letter: AlignmentLetter, inline: string) => `<li><p style="text-align: ${ALIGNMENTS[letter]}">${inline}</p>`)
        .replace(/<p>\uFDD4<\/p>/g, '<div data-page-break="true"></div>')
        .replace(/\uFDD0(\d+)\uFDD1/g, (_, number: string) => `<span style="${escapeAttribute(styles[Number(number)])}">`)
        .replace(/\uFDD2/g, '</span>')
        .replace(MARKS, '');
    },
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
