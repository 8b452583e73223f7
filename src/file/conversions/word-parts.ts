// The parts of a Word package that the reader library reads as XML, found as it finds them: by the
// package's relationships, whatever the parts are named, with its own fallbacks where none is named.
import { decodeEntities, tagAttributes, tagEnd } from './markup-tags';

const RELATIONSHIP = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/';
const RELATIONSHIP_TAG = /<(?:[\w.-]+:)?Relationship\b/g;

/** The relationships file of a part: `word/document.xml` has `word/_rels/document.xml.rels`. */
export function relationshipsPartOf(part: string): string {
  const slash = part.lastIndexOf('/');
  return `${part.slice(0, slash + 1)}_rels/${part.slice(slash + 1)}.rels`;
}

/** The targets of a relationships file's relationships of a type (the part after the common address), in order. */
function targetsOfType(relationships: string, type: string): string[] {
  const targets: string[] = [];
  for (const match of relationships.matchAll(RELATIONSHIP_TAG)) {
    const end = tagEnd(relationships, match.index);
    if (end < 0) break;
    const attributes = tagAttributes(relationships, match.index, end, match[0].length - 1);
    const value = (name: string) => decodeEntities(attributes.find((attribute) => attribute.name === name)?.value ?? '');
    if (value('type') === RELATIONSHIP + type) targets.push(value('target'));
  }
  return targets;
}

/** A target as a part name, as the reader joins it: relative to `base`, or from the root when it starts with a slash. */
const partName = (base: string, target: string) => (target.startsWith('/') ? target.slice(1) : base ? `${base}/${target}` : target);

/** What the reader reads as XML besides the relationships and the content types. */
export interface ReadWordParts {
  main: string;
  /** The footnotes and endnotes: each note is drawn once for each reference to it. */
  notes: string[];
  /** Comments, numbering and styles. */
  others: string[];
}

/**
 * The parts the reader reads of a package holding the parts `names`; `relationships(name)` gives the text of
 * a relationships part ('' when the package lacks it). A relationship to a part the package lacks is passed
 * over, as the reader passes it over.
 */
export function readWordParts(names: ReadonlySet<string>, relationships: (name: string) => string): ReadWordParts {
  const find = (relationshipsText: string, type: string, base: string, fallback: string) =>
    targetsOfType(relationshipsText, type)
      .map((target) => partName(base, target))
      .find((name) => names.has(name)) ?? fallback;
  const main = find(relationships('_rels/.rels'), 'officeDocument', '', 'word/document.xml');
  const mainRelationships = relationships(relationshipsPartOf(main));
  const base = main.slice(0, Math.max(main.lastIndexOf('/'), 0));
  const related = (type: string) => find(mainRelationships, type, base, `word/${type}.xml`);
  return { main, notes: [related('footnotes'), related('endnotes')], others: [related('comments'), related('numbering'), related('styles')] };
}
