// What drawing an SVG costs the window: the elements it draws once every reference is followed. A
// `<use>` draws what it names again, so a few kilobytes of uses that name uses can ask for billions of
// shapes; a marker is drawn again at each point of the shape that carries it. Read in one pass over the
// text, before the window is ever given the picture.
import { localName, OpenElements, xmlTags } from './markup-tags';
import { attributesOf } from './xml-tree';

/** A reference to an element of the picture from a presentation attribute or a style: fill, clip-path, mask, filter, marker. */
const URL_REFERENCE = /url\(\s*["']?#([^)"'\s]+)/g;
/** A marker named in a style (`marker-mid: url(#m)`); its group is the element's id. */
const MARKER_IN_STYLE = /marker(?:-start|-mid|-end)?\s*:\s*url\(\s*["']?#([^)"'\s]+)/g;
const NUMBER = /[-+]?(?:\d*\.\d+|\d+\.?)(?:e[-+]?\d+)?/gi;
/** An entity whose value holds markup or names another entity grows as it is read. */
const GROWING_ENTITY = /<!ENTITY\s+%?\s*[^\s>]+\s+(?:"[^"]*[<&][^"]*"|'[^']*[<&][^']*')/i;

interface Reference {
  target: string;
  /** How many times the element drawing it draws it: once, or at each point for a marker. */
  times: number;
}

/** An element with an id (or the whole picture): its elements, the references inside it, the elements with ids inside it. */
interface Part {
  elements: number;
  references: Reference[];
  parts: Part[];
  /** A gradient paints as one fill, however many stops it has. */
  gradient: boolean;
}

const GRADIENTS: ReadonlySet<string> = new Set(['linearGradient', 'radialGradient']);
/** Elements whose text is a style sheet. */
const STYLE_SHEETS: ReadonlySet<string> = new Set(['style']);
const newPart = (name = ''): Part => ({ elements: 0, references: [], parts: [], gradient: GRADIENTS.has(localName(name)) });
/** What one reference to `target` draws, `target` drawing `drawn` elements. */
const referenceCost = (reference: Reference, target: Part, drawn: number) => reference.times * (target.gradient ? 1 : drawn);

/** The points of a shape's outline, as many as pairs of numbers it gives; at least one. */
function pointsOf(attributes: ReadonlyMap<string, string>): number {
  const outline = attributes.get('d') ?? attributes.get('points') ?? '';
  let numbers = 0;
  for (const _ of outline.matchAll(NUMBER)) numbers++;
  return Math.max(1, Math.ceil(numbers / 2));
}

/** The references an element's attributes make, each as often as the element draws it. */
function referencesOf(name: string, attributes: ReadonlyMap<string, string>): Reference[] {
  const references: Reference[] = [];
  if (localName(name) === 'use') {
    const href = attributes.get('href') ?? attributes.get('xlink:href');
    if (href?.startsWith('#')) references.push({ target: href.slice(1), times: 1 });
  }
  let points: number | undefined;
  const markerTimes = () => (points ??= pointsOf(attributes));
  for (const [attribute, value] of attributes) {
    if (attribute === 'style') {
      references.push(...styleReferences(value, markerTimes));
      continue;
    }
    const marker = attribute.startsWith('marker');
    for (const match of value.matchAll(URL_REFERENCE)) references.push({ target: match[1], times: marker ? markerTimes() : 1 });
  }
  return references;
}

/** The references of a style: a marker's drawn `markerTimes()` times, any other once. */
function styleReferences(style: string, markerTimes: () => number): Reference[] {
  const references: Reference[] = [];
  const markers = new Set<number>();
  for (const match of style.matchAll(MARKER_IN_STYLE)) {
    references.push({ target: match[1], times: markerTimes() });
    markers.add(match.index + match[0].length);
  }
  for (const match of style.matchAll(URL_REFERENCE)) {
    if (!markers.has(match.index + match[0].length)) references.push({ target: match[1], times: 1 });
  }
  return references;
}

/**
 * How many elements the window draws for the SVG `text`, every `<use>` and reference followed as often as
 * it is drawn; Infinity where references form a loop or an entity grows as it is read. References from
 * style sheets are counted at every element the sheet may reach, a gradient as one fill. Elements kept for reuse (`defs`, a
 * `symbol`) are counted as drawn, which no real picture makes much of.
 */
export function svgDrawnElements(text: string): number {
  if (GROWING_ENTITY.test(text)) return Infinity;
  const root = newPart();
  const byId = new Map<string, Part>();
  const parts: Part[] = [root];
  const open = new OpenElements<Part | null>((part) => {
    if (!part) return;
    parts.pop();
    const parent = parts[parts.length - 1];
    parent.elements += part.elements;
    parent.parts.push(part);
  });
  const sheetReferences: Reference[] = [];
  let shapePoints = 0;
  for (const tag of xmlTags(text, STYLE_SHEETS)) {
    if (tag.closing) {
      open.ended(tag.name);
      continue;
    }
    if (tag.name === '') continue;
    const attributes = attributesOf(text.slice(tag.start + 1 + tag.name.length, tag.end));
    const id = attributes.get('id');
    const part = id === undefined ? null : newPart(tag.name);
    if (part) {
      if (!byId.has(id!)) byId.set(id!, part);
      parts.push(part);
    }
    const current = parts[parts.length - 1];
    current.elements += 1;
    current.references.push(...referencesOf(tag.name, attributes));
    if (attributes.has('d') || attributes.has('points')) shapePoints += pointsOf(attributes);
    open.opened(tag.name, part);
    if (tag.selfClosing) open.ended(tag.name);
    else if (STYLE_SHEETS.has(localName(tag.name))) {
      const sheetEnd = text.indexOf('</', tag.end);
      const sheet = text.slice(tag.end + 1, sheetEnd < 0 ? text.length : sheetEnd);
      sheetReferences.push(...styleReferences(sheet, () => -1));
    }
  }
  open.endAll();

  const drawn = drawnOf(root, byId);
  if (drawn === Infinity) return drawn;
  // A sheet's reference may reach every element, a marker's every point of every shape.
  let total = drawn;
  for (const reference of sheetReferences) {
    const target = byId.get(reference.target);
    if (target) total += referenceCost({ ...reference, times: reference.times < 0 ? shapePoints : root.elements }, target, drawnOf(target, byId));
  }
  return total;
}

/** What a part draws: its elements, and what each reference inside it draws, as often as it is drawn. */
function drawnOf(start: Part, byId: ReadonlyMap<string, Part>): number {
  const drawn = new Map<Part, number>();
  const active = new Set<Part>();
  const stack: { part: Part; expanded: boolean }[] = [{ part: start, expanded: false }];
  const dependencies = (part: Part) => [...part.parts, ...part.references.map((reference) => byId.get(reference.target)).filter((target) => target !== undefined)];
  while (stack.length > 0) {
    const frame = stack.pop()!;
    const { part } = frame;
    if (drawn.has(part)) continue;
    if (!frame.expanded) {
      // Met again while it is being followed: the references loop.
      if (active.has(part)) return Infinity;
      active.add(part);
      stack.push({ part, expanded: true });
      for (const dependency of dependencies(part)) if (!drawn.has(dependency)) stack.push({ part: dependency, expanded: false });
      continue;
    }
    let total = part.elements;
    for (const inner of part.parts) total += drawn.get(inner)! - inner.elements;
    for (const reference of part.references) {
      const target = byId.get(reference.target);
      if (target) total += referenceCost(reference, target, drawn.get(target)!);
    }
    active.delete(part);
    drawn.set(part, total);
  }
  return drawn.get(start)!;
}
