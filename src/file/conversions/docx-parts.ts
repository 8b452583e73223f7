// The parts of a Word package, and the parts the reader library reads as XML, found as it finds them:
// by the package's relationships, whatever the parts are named, with its own fallbacks where none is named.
import { decodeEntities, tagAttributes, tagEnd } from './markup-tags';
import { entryDataRange, readZipDirectory } from './zip';

/** What finding parts needs of a package: which parts it holds, and a part's text. */
export interface PartTexts {
  has(name: string): boolean;
  /** A part's text; empty for a part it does not hold. */
  text(name: string): string;
}

/** The parts of an unpacked package. */
export interface PackageParts extends PartTexts {
  names: readonly string[];
  /** A part's bytes, a view into the package; undefined for a part it does not hold. */
  bytes(name: string): Uint8Array | undefined;
}

export function readPackageParts(plainPackage: Uint8Array): PackageParts {
  const directory = readZipDirectory(plainPackage);
  const byName = new Map(directory.entries.map((entry) => [entry.name, entry]));
  const decoder = new TextDecoder();
  const bytes = (name: string) => {
    const entry = byName.get(name);
    if (!entry) return undefined;
    const { start, end } = entryDataRange(plainPackage, directory, entry);
    return plainPackage.subarray(start, end);
  };
  return {
    names: [...byName.keys()],
    has: (name) => byName.has(name),
    bytes,
    text(name) {
      const data = bytes(name);
      return data ? decoder.decode(data) : '';
    },
  };
}

const RELATIONSHIP_TYPES = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/';
const RELATIONSHIP_TAG = /<(?:[\w.-]+:)?Relationship\b/g;

interface Relationship {
  id: string;
  type: string;
  target: string;
  external: boolean;
}

/** The relationships part of a part: `word/document.xml` has `word/_rels/document.xml.rels`, the package (`''`) `_rels/.rels`. */
function relationshipsPartOf(partName: string): string {
  const slash = partName.lastIndexOf('/');
  return `${partName.slice(0, slash + 1)}_rels/${partName.slice(slash + 1)}.rels`;
}

/**
 * A part's relationships, in order. They are read under any prefix and attribute names in any letter case,
 * so no relationship the reader follows is missed.
 */
function relationshipsOf(parts: PartTexts, partName: string): Relationship[] {
  const text = parts.text(relationshipsPartOf(partName));
  const relationships: Relationship[] = [];
  for (const match of text.matchAll(RELATIONSHIP_TAG)) {
    const end = tagEnd(text, match.index);
    if (end < 0) break;
    const attributes = tagAttributes(text, match.index, end, match[0].length - 1);
    const value = (name: string) => decodeEntities(attributes.find((attribute) => attribute.name === name)?.value ?? '');
    relationships.push({ id: value('id'), type: value('type'), target: value('target'), external: value('targetmode') === 'External' });
  }
  return relationships;
}

/** A target as a part name, as the reader joins it: from the package's root when it starts with a slash, else inside the part's folder. */
function partOfTarget(partName: string, target: string): string {
  if (target.startsWith('/')) return target.slice(1);
  const folder = partName.slice(0, Math.max(partName.lastIndexOf('/'), 0));
  return folder ? `${folder}/${target}` : target;
}

/** The parts the package holds that `partName` relates to by `type` ("officeDocument", "footnotes"), in order. */
function relatedParts(parts: PartTexts, partName: string, type: string): string[] {
  return relationshipsOf(parts, partName)
    .filter((relationship) => relationship.type === RELATIONSHIP_TYPES + type)
    .map((relationship) => partOfTarget(partName, relationship.target))
    .filter((name) => parts.has(name));
}

/** Where the reader looks for a part of a type that no relationship names. */
const fallbackPart = (type: string) => (type === 'officeDocument' ? 'word/document.xml' : `word/${type}.xml`);

/** The part `partName` (the package: `''`) relates to by `type`, as the reader takes it: the first the package holds, or its fallback. */
function relatedPartName(parts: PartTexts, partName: string, type: string): string {
  return relatedParts(parts, partName, type)[0] ?? fallbackPart(type);
}

/** The main document part, as the package's relationships name it. */
export function mainPartName(parts: PartTexts): string {
  return relatedPartName(parts, '', 'officeDocument');
}

/** The text of the part that `partName` relates to by `type` ("numbering", "styles"), or of Word's usual part of that name. */
export function relatedPartText(parts: PartTexts, partName: string, type: string): string {
  return parts.text(relatedPartName(parts, partName, type));
}

/** The part names a part's relationships point to, by relationship id; targets outside the package are left out. */
export function relationshipTargets(parts: PartTexts, partName: string): Map<string, string> {
  return new Map(relationshipsOf(parts, partName).flatMap(({ id, target, external }) => (external ? [] : [[id, partOfTarget(partName, target)] as const])));
}

/**
 * The parts the reader may read as XML besides the relationships and the content types, each kind with every
 * part it may take for it: every main part the relationships name and the fallback, and the parts each relates to.
 * The reader takes one of each; a guard that judges them all judges the one it takes.
 */
export interface ReadWordParts {
  mains: string[];
  /** The footnotes and endnotes: each note is drawn once for each reference to it. */
  notes: string[];
  /** Comments, numbering and styles. */
  others: string[];
}

const NOTE_TYPES = ['footnotes', 'endnotes'];
const OTHER_TYPES = ['comments', 'numbering', 'styles'];

export function readWordParts(parts: PartTexts): ReadWordParts {
  const unique = (names: string[]) => [...new Set(names)];
  const mains = unique([...relatedParts(parts, '', 'officeDocument'), fallbackPart('officeDocument')]);
  const related = (types: readonly string[]) =>
    unique(types.flatMap((type) => [...mains.flatMap((main) => relatedParts(parts, main, type)), fallbackPart(type)]));
  return { mains, notes: related(NOTE_TYPES), others: related(OTHER_TYPES) };
}
