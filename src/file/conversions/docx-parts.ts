// The parts of an unpacked Word package, by name, and the main document part with its relationships.
import { entryDataRange, readZipDirectory } from './zip';

export interface PackageParts {
  names: readonly string[];
  /** A part's bytes, a view into the package; undefined for a part it does not hold. */
  bytes(name: string): Uint8Array | undefined;
  /** A part's text; empty for a part it does not hold. */
  text(name: string): string;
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
    bytes,
    text(name) {
      const data = bytes(name);
      return data ? decoder.decode(data) : '';
    },
  };
}

const RELATIONSHIP = /<Relationship\b[^>]*>/g;
const attribute = (element: string, name: string) => new RegExp(`\\b${name}="([^"]*)"`).exec(element)?.[1];

/** The main document part, as the package's relationships name it. */
export function mainPartName(parts: PackageParts): string {
  const relationship = parts.text('_rels/.rels').match(RELATIONSHIP)?.find((element) => /\bType="[^"]*\/officeDocument"/.test(element));
  const target = relationship && attribute(relationship, 'Target');
  return target ? target.replace(/^\//, '') : 'word/document.xml';
}

/** A relationship's target as a part name: relative to the part's folder, or from the package's root. */
function resolveTarget(partName: string, target: string): string {
  const segments = target.startsWith('/') ? [] : partName.split('/').slice(0, -1);
  for (const segment of target.split('/')) {
    if (segment === '..') segments.pop();
    else if (segment !== '' && segment !== '.') segments.push(segment);
  }
  return segments.join('/');
}

interface Relationship {
  id: string;
  type: string;
  /** The part it points to; undefined for a target outside the package. */
  part?: string;
}

function relationshipsOf(parts: PackageParts, partName: string): Relationship[] {
  const slash = partName.lastIndexOf('/');
  const relationshipsPart = `${partName.slice(0, slash + 1)}_rels/${partName.slice(slash + 1)}.rels`;
  return (parts.text(relationshipsPart).match(RELATIONSHIP) ?? []).map((element) => {
    const target = attribute(element, 'Target');
    const inside = target !== undefined && attribute(element, 'TargetMode') !== 'External';
    return { id: attribute(element, 'Id') ?? '', type: attribute(element, 'Type') ?? '', ...(inside ? { part: resolveTarget(partName, target) } : {}) };
  });
}

/** The part names a part's relationships point to, by relationship id; targets outside the package are left out. */
export function relationshipTargets(parts: PackageParts, partName: string): Map<string, string> {
  return new Map(relationshipsOf(parts, partName).flatMap(({ id, part }) => (part ? [[id, part] as const] : [])));
}

/** The text of the part that `partName` relates to by `type` ("numbering", "styles"), or of Word's usual part of that name. */
export function relatedPartText(parts: PackageParts, partName: string, type: string): string {
  const related = relationshipsOf(parts, partName).find((relationship) => relationship.type.endsWith(`/${type}`))?.part;
  return parts.text(related ?? `word/${type}.xml`);
}
