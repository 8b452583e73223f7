import type { IRunOptions } from 'docx';
import { attrOf, childrenOf, htmlSourceOf, marksOf, type DocNode } from './document-tree';
import type { DocxBuilders, InlineItem } from './docx-builders';
import { buildInlineImageRun } from './docx-pictures';
import { splitLines } from './text-lines';

/** Code and HTML source are written in it, as the page shows them in a fixed-width font. */
export const CODE_FONT = 'Courier New';

export const HIGHLIGHT_COLORS = [
  'yellow', 'green', 'cyan', 'magenta', 'red', 'blue', 'black', 'white',
  'darkBlue', 'darkCyan', 'darkGreen', 'darkMagenta', 'darkRed', 'darkYellow',
  'darkGray', 'lightGray', 'none',
] as const;

type HighlightName = (typeof HIGHLIGHT_COLORS)[number];

/** The Word name of a highlight colour, compared without letter case. */
function highlightName(color: unknown): HighlightName | undefined {
  if (typeof color !== 'string') return undefined;
  const lower = color.toLowerCase();
  return HIGHLIGHT_COLORS.find((name) => name.toLowerCase() === lower);
}

export function isValidHighlightColor(color: unknown): boolean {
  return highlightName(color) !== undefined;
}

/** CSS's generic families: each stands for whatever the reader's system has, so no font is named. */
const GENERIC_FAMILIES = new Set(['serif', 'sans-serif', 'monospace', 'cursive', 'fantasy', 'system-ui', 'ui-serif', 'ui-sans-serif', 'ui-monospace']);
/** The largest size Word gives a run, in half points. */
const MAX_HALF_POINTS = 3276;

/** The first family a `textStyle` font names, without its quotes; undefined for a generic family or none. */
function fontOf(family: unknown): string | undefined {
  if (typeof family !== 'string') return undefined;
  const first = family.split(',')[0].trim().replace(/^(["'])(.*)\1$/, '$2').trim();
  return first && !GENERIC_FAMILIES.has(first.toLowerCase()) ? first : undefined;
}

/** A `textStyle` size ("12pt", "16px") in Word's half points; undefined for any other. */
function halfPointsOf(size: unknown): number | undefined {
  const match = typeof size === 'string' ? /^(\d+(?:\.\d+)?)(pt|px)$/.exec(size.trim()) : null;
  if (!match) return undefined;
  const points = match[2] === 'pt' ? Number(match[1]) : Number(match[1]) * 0.75;
  const halfPoints = Math.round(points * 2);
  return halfPoints >= 1 && halfPoints <= MAX_HALF_POINTS ? halfPoints : undefined;
}

export interface RunStyle {
  /** Header cells make every run bold. */
  forceBold?: boolean;
  /** A font that every run takes, whatever its own. */
  font?: string;
}

/** A run's text; its tabs are Word's own tab characters, which a tab in the text itself is not to every reader. */
function textOptions(text: string, b: DocxBuilders): Pick<IRunOptions, 'text' | 'children'> {
  if (!text.includes('\t')) return { text };
  return { children: text.split('\t').flatMap((piece, index) => [...(index > 0 ? [new b.Tab()] : []), ...(piece === '' ? [] : [piece])]) };
}

/** A text node as a run, or as a hyperlink around a run when it carries a link mark. */
export function buildTextRun(node: DocNode, b: DocxBuilders, style: RunStyle = {}): InlineItem {
  const marks = marksOf(node);
  const has = (type: string) => marks.some((mark) => mark.type === type);
  const link = marks.find((mark) => mark.type === 'link');
  const highlight = highlightName(marks.find((mark) => mark.type === 'highlight')?.attrs?.color);
  const options: { -readonly [K in keyof IRunOptions]: IRunOptions[K] } = textOptions(typeof node.text === 'string' ? node.text : '', b);
  if (has('bold') || style.forceBold) options.bold = true;
  if (has('italic')) options.italics = true;
  if (has('underline')) options.underline = { type: b.UnderlineType.SINGLE };
  if (highlight) options.highlight = highlight;
  const textStyle = marks.find((mark) => mark.type === 'textStyle')?.attrs;
  const font = style.font ?? fontOf(textStyle?.fontFamily);
  const size = halfPointsOf(textStyle?.fontSize);
  if (font) options.font = font;
  if (size) options.size = size;
  if (!link) {
    if (has('strike')) options.strike = true;
    return new b.TextRun(options);
  }
  const href = link.attrs?.href;
  return new b.ExternalHyperlink({
    link: typeof href === 'string' ? href : '',
    children: [new b.TextRun(options)],
  });
}

/**
 * The runs of a paragraph-like node: text runs and inline pictures in order,
 * with a line break for each hard break between them, so the words on either
 * side stay apart.
 */
export function buildInlineRuns(node: DocNode, b: DocxBuilders, style: RunStyle = {}): InlineItem[] {
  const runs: InlineItem[] = [];
  let pendingBreaks = 0;
  const add = (run: InlineItem) => {
    if (pendingBreaks > 0 && runs.length > 0) runs.push(new b.TextRun({ break: pendingBreaks }));
    pendingBreaks = 0;
    runs.push(run);
  };
  for (const child of childrenOf(node)) {
    if (child.type === 'text') add(buildTextRun(child, b, style));
    else if (child.type === 'image') add(buildInlineImageRun(child, b));
    else if (child.type === 'hardBreak') pendingBreaks++;
    else if (child.type === 'htmlInline') {
      // HTML source as the page shows it: in the code font, its lines on lines of their own.
      splitLines(htmlSourceOf(child)).forEach((line, index) => {
        if (index > 0) pendingBreaks++;
        if (line !== '') add(buildTextRun({ ...child, type: 'text', text: line }, b, { ...style, font: CODE_FONT }));
      });
    }
  }
  return runs;
}

export function alignmentOf(node: DocNode, b: DocxBuilders) {
  switch (attrOf(node, 'textAlign')) {
    case 'center':
      return b.AlignmentType.CENTER;
    case 'right':
      return b.AlignmentType.RIGHT;
    case 'justify':
      return b.AlignmentType.JUSTIFIED;
    default:
      return undefined;
  }
}
