// What the XML of a Word file will cost the page, counted on its text before the reader library
// builds anything of it: every element the reader makes an element of, the paragraphs, runs, cells,
// list items and pictures it becomes, tables and text; notes once for each reference.
import { noPageCounts, pieceOf, wordElementNode, type PageCounts } from './bounds';
import { decodedLength, forwardFinder, localName, tagAttributes, tagEnd, tagNameAt } from './markup-tags';

export interface WordXmlCounts extends PageCounts {
  tables: number;
  /** Tables inside tables, at the deepest. */
  tableDepth: number;
}

const SLASH = 0x2f;
const BANG = 0x21;
const QUESTION = 0x3f;
const WHITE_SPACE_ONLY = /^\s*$/;

/** The characters of text between tags as the reader reads them; white space alone between tags is none. */
const textCharacters = (text: string) => (WHITE_SPACE_ONLY.test(text) ? 0 : decodedLength(text));

export const noWordXmlCounts = (): WordXmlCounts => ({ ...noPageCounts(), tables: 0, tableDepth: 0 });

/**
 * Every element, and the pieces the elements become by their names under any namespace prefix (a numbered
 * paragraph's `numPr` makes it a list item), tables and the text between tags.
 */
export function countWordXml(xml: string, from = 0, to = xml.length): WordXmlCounts {
  const counts = noWordXmlCounts();
  let depth = 0;
  let textStart = from;
  for (let at = xml.indexOf('<', from); at >= 0 && at < to; at = xml.indexOf('<', textStart)) {
    if (at > textStart) counts.characters += textCharacters(xml.slice(textStart, at));
    const next = xml.charCodeAt(at + 1);
    if (next === BANG && xml.startsWith('<!--', at)) {
      const close = xml.indexOf('-->', at + 4);
      textStart = close < 0 ? to : close + 3;
      continue;
    }
    const end = tagEnd(xml, at);
    if (end < 0 || end >= to) break;
    textStart = end + 1;
    if (next === BANG || next === QUESTION) continue;
    const closing = next === SLASH;
    const name = localName(tagNameAt(xml, closing ? at + 2 : at + 1));
    if (name === 'tbl') {
      if (closing) depth = Math.max(0, depth - 1);
      else if (xml.charCodeAt(end - 1) !== SLASH) depth += 1;
      counts.tableDepth = Math.max(counts.tableDepth, depth);
    }
    if (closing) continue;
    counts.readerElements += 1;
    const piece = pieceOf(wordElementNode(name));
    if (piece) counts[piece] += 1;
    else if (name === 'tbl') counts.tables += 1;
  }
  if (textStart < to) counts.characters += textCharacters(xml.slice(textStart, to));
  return counts;
}

const NOTE_START = /<([\w.-]+:)?(footnote|endnote)(?=[\s/>])/g;
const NOTE_REFERENCE = /<([\w.-]+:)?(footnote|endnote)Reference(?=[\s/>])/g;

/** A note's key: its kind and id, as a reference names it. */
const noteKey = (kind: string, id: string) => `${kind}:${id}`;

function idOf(xml: string, start: number, nameLength: number): string {
  const end = tagEnd(xml, start);
  if (end < 0) return '';
  return tagAttributes(xml, start, end, nameLength).find((attribute) => localName(attribute.name) === 'id')?.value ?? '';
}

/** The notes of a footnotes or endnotes part, by key, each with what it costs. */
export function countNotes(xml: string): Map<string, WordXmlCounts> {
  const notes = new Map<string, WordXmlCounts>();
  const ends = new Map<string, (from: number) => number>();
  for (const match of xml.matchAll(NOTE_START)) {
    const [tag, prefix = '', kind] = match;
    const endTag = `</${prefix}${kind}>`;
    if (!ends.has(endTag)) ends.set(endTag, forwardFinder(xml, endTag));
    const close = ends.get(endTag)!(match.index);
    const end = close < 0 ? xml.length : close;
    notes.set(noteKey(kind, idOf(xml, match.index, tag.length - 1)), countWordXml(xml, match.index, end));
  }
  return notes;
}

/** How many times each note is referenced in `xml`, by key. */
export function noteReferences(xml: string): Map<string, number> {
  const references = new Map<string, number>();
  for (const match of xml.matchAll(NOTE_REFERENCE)) {
    const key = noteKey(match[2], idOf(xml, match.index, match[0].length - 1));
    references.set(key, (references.get(key) ?? 0) + 1);
  }
  return references;
}
