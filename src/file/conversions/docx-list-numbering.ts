// Which of a Word file's numbered lists the editor shows with other numbers than Word does. The editor
// numbers each list 1, 2, 3 from its first item; Word may number with letters or roman numerals, start
// a list at another number, go on counting across the paragraphs between two lists, or number headings.

import { elementsNamed, firstValue, readXmlTree, type XmlElement } from './xml-tree';

export interface ListNumberingLosses {
  /** Lists numbered with letters, roman numerals or any signs but 1, 2, 3. */
  listFormats: number;
  /** Lists numbered 1, 2, 3 whose numbers Word starts or goes on otherwise than the editor. */
  listNumbers: number;
  /** Headings that Word numbers: the editor's headings carry no numbers. */
  numberedHeadings: number;
}


interface Level {
  format: string;
  start: number;
}

interface Num {
  abstractId: string;
  /** Levels this list instance overrides: their start, and their whole definition where it gives one. */
  overrides: Map<number, Partial<Level>>;
}

const DECIMAL_FORMATS = new Set(['decimal']);
/** Word numbers nine levels, 0 to 8; a level it cannot have numbers nothing. */
const DEEPEST_LEVEL = 8;

/** A level index as Word writes it; undefined for anything but a whole number of Word's levels. */
export function listLevel(value: string | undefined): number | undefined {
  if (value === undefined) return 0;
  if (!/^\s*\d{1,2}\s*$/.test(value)) return undefined;
  const level = Number(value);
  return level <= DEEPEST_LEVEL ? level : undefined;
}

const numberOf = (value: string | undefined) => (value === undefined ? undefined : Number(value));

function readLevel(element: XmlElement): Partial<Level> {
  const format = firstValue(element, 'w:numFmt');
  const start = numberOf(firstValue(element, 'w:start'));
  return { ...(format ? { format } : {}), ...(start !== undefined ? { start } : {}) };
}

/** The numbering part: each abstract definition's levels and style link, each list instance's overrides. */
function readNumbering(numberingXml: string) {
  const part = readXmlTree(numberingXml);
  const abstracts = new Map<string, { levels: Map<number, Level>; styleLink?: string; styledLevels: Map<string, number> }>();
  for (const definition of elementsNamed(part, 'w:abstractNum')) {
    const levels = new Map<number, Level>();
    const styledLevels = new Map<string, number>();
    for (const level of elementsNamed(definition, 'w:lvl')) {
      const index = listLevel(level.attributes.get('w:ilvl'));
      if (index === undefined) continue;
      // Word's start defaults to 0 where a level names none.
      levels.set(index, { format: 'decimal', start: 0, ...readLevel(level) });
      const style = firstValue(level, 'w:pStyle');
      if (style) styledLevels.set(style, index);
    }
    abstracts.set(definition.attributes.get('w:abstractNumId') ?? '', { levels, styleLink: firstValue(definition, 'w:numStyleLink'), styledLevels });
  }
  const nums = new Map<string, Num>();
  for (const instance of elementsNamed(part, 'w:num')) {
    const overrides = new Map<number, Partial<Level>>();
    for (const override of elementsNamed(instance, 'w:lvlOverride')) {
      const index = listLevel(override.attributes.get('w:ilvl'));
      if (index === undefined) continue;
      const start = numberOf(firstValue(override, 'w:startOverride'));
      overrides.set(index, { ...readLevel(override), ...(start !== undefined ? { start } : {}) });
    }
    nums.set(instance.attributes.get('w:numId') ?? '', { abstractId: firstValue(instance, 'w:abstractNumId') ?? '', overrides });
  }
  return { abstracts, nums };
}

/** The styles part: each paragraph style's name and the numbering it gives. */
function readStyles(stylesXml: string) {
  const styles = new Map<string, { name: string; numId?: string; level?: number }>();
  for (const style of elementsNamed(readXmlTree(stylesXml), 'w:style')) {
    const level = firstValue(style, 'w:ilvl');
    styles.set(style.attributes.get('w:styleId') ?? '', {
      name: (firstValue(style, 'w:name') ?? '').toLowerCase(),
      numId: firstValue(style, 'w:numId'),
      ...(level !== undefined ? { level: listLevel(level) } : {}),
    });
  }
  return styles;
}

interface Paragraph {
  styleId?: string;
  numId?: string;
  level?: number;
  shows: boolean;
}

const VALUE = /(?:^|\s)w:val\s*=\s*"([^"]*)"/;
/** A paragraph's level that Word cannot have: it belongs to no list level. */
const UNREAD_LEVEL = -1;

/** What the walk reads of each paragraph; the old properties a tracked change keeps are not read. */
const PARAGRAPH_TAG = /<(\/?)w:(p|pStyle|numId|ilvl|t|drawing|pict|tab|sym|object|pPrChange)(?=[\s/>])([^>]*)>([^<]*)/g;

/** The main part's paragraphs in order, an inner one (in a text box) before the one around it. */
function* paragraphsOf(mainXml: string): Generator<Paragraph> {
  const open: Paragraph[] = [];
  let oldProperties = 0;
  for (const [, closing, name, attributes, following] of mainXml.matchAll(PARAGRAPH_TAG)) {
    const selfClosing = attributes.endsWith('/');
    if (name === 'pPrChange') {
      if (!selfClosing) oldProperties += closing ? -1 : 1;
      continue;
    }
    if (name === 'p') {
      if (closing) {
        const paragraph = open.pop();
        if (paragraph) yield paragraph;
      } else if (selfClosing) yield { shows: false };
      else open.push({ shows: false });
      continue;
    }
    const paragraph = open[open.length - 1];
    if (!paragraph || closing || oldProperties > 0) continue;
    const value = VALUE.exec(attributes)?.[1];
    if (name === 'pStyle') paragraph.styleId = value;
    else if (name === 'numId') paragraph.numId = value;
    else if (name === 'ilvl') paragraph.level = listLevel(value) ?? UNREAD_LEVEL;
    else if (name !== 't' || following !== '') paragraph.shows = true;
  }
}

const isHeadingStyle = (styleId: string | undefined, name: string | undefined) =>
  /^heading ?[1-6]$/i.test(styleId ?? '') || /^heading [1-6]$/.test(name ?? '');

/**
 * The lists of the main part whose numbers the editor shows otherwise than Word, each list counted once:
 * a list is the run of list paragraphs the reader makes one list of, up to the next paragraph outside it.
 */
export function listNumberingLosses(mainXml: string, numberingXml: string, stylesXml: string): ListNumberingLosses {
  const losses: ListNumberingLosses = { listFormats: 0, listNumbers: 0, numberedHeadings: 0 };
  if (!numberingXml) return losses;
  const { abstracts, nums } = readNumbering(numberingXml);
  const styles = readStyles(stylesXml);

  /** The abstract definition a list instance numbers by, following a link to a numbering style. */
  const abstractOf = (num: Num) => {
    let abstract = abstracts.get(num.abstractId);
    for (let hops = 0; abstract?.styleLink && hops < 4; hops++) {
      const linked = nums.get(styles.get(abstract.styleLink)?.numId ?? '');
      abstract = linked && abstracts.get(linked.abstractId);
    }
    return abstract;
  };

  /** The list instance and level of a paragraph, as the reader finds them: its own, else its style's. */
  const numberingOf = (paragraph: Paragraph) => {
    if (paragraph.numId !== undefined) return paragraph.numId === '0' ? undefined : { numId: paragraph.numId, level: paragraph.level ?? 0 };
    const style = paragraph.styleId === undefined ? undefined : styles.get(paragraph.styleId);
    if (!style?.numId || style.numId === '0') return undefined;
    const num = nums.get(style.numId);
    const styledLevel = num && abstractOf(num)?.styledLevels.get(paragraph.styleId!);
    return styledLevel === undefined ? undefined : { numId: style.numId, level: styledLevel };
  };

  // Word counts on across the list instances of one definition, unless an instance overrides its levels.
  const wordCounts = new Map<string, (number | undefined)[]>();
  let list: { formats: boolean; numbers: boolean; counts: number[]; ordered: boolean[] } | null = null;
  const endList = () => {
    if (list?.formats) losses.listFormats += 1;
    else if (list?.numbers) losses.listNumbers += 1;
    list = null;
  };

  for (const paragraph of paragraphsOf(mainXml)) {
    const numbering = numberingOf(paragraph);
    const num = numbering && nums.get(numbering.numId);
    const abstract = num && abstractOf(num);
    const defined = abstract?.levels.get(numbering!.level);
    // Every paragraph stands in the document, an empty one too: one outside the list ends it.
    if (!num || !abstract || !defined) {
      endList();
      continue;
    }
    const level = { ...defined, ...num.overrides.get(numbering!.level) };
    const key = num.overrides.size > 0 ? `instance ${numbering!.numId}` : `definition ${num.abstractId}`;
    const counts = wordCounts.get(key) ?? [];
    wordCounts.set(key, counts);
    const index = numbering!.level;
    const wordNumber = counts[index] === undefined ? level.start : counts[index]! + 1;
    counts[index] = wordNumber;
    counts.length = index + 1;

    const ordered = level.format !== 'bullet';
    const style = paragraph.styleId === undefined ? undefined : styles.get(paragraph.styleId);
    if (isHeadingStyle(paragraph.styleId, style?.name)) {
      endList();
      if (ordered && level.format !== 'none' && paragraph.shows) losses.numberedHeadings += 1;
      continue;
    }
    list ??= { formats: false, numbers: false, counts: [], ordered: [] };
    list.counts.length = Math.min(list.counts.length, index + 1);
    if (list.ordered[index] !== ordered) list.counts[index] = 0;
    list.ordered[index] = ordered;
    list.ordered.length = index + 1;
    list.counts[index] = (list.counts[index] ?? 0) + 1;
    if (!ordered) continue;
    if (!DECIMAL_FORMATS.has(level.format)) list.formats = true;
    else if (wordNumber !== list.counts[index]) list.numbers = true;
  }
  endList();
  return losses;
}
