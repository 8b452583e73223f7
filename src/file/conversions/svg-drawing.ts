// What drawing an SVG costs the window: the elements it draws once every reference is followed. A
// `<use>` draws what it names again, so a few kilobytes of uses that name uses can ask for billions of
// shapes; a marker is drawn again at each point of the shape that carries it. Read in one pass over the
// text, before the window is ever given the picture.
import { tagEnd, tagNameAt } from './markup-tags';

const SLASH = 0x2f;
const BANG = 0x21;
const QUESTION = 0x3f;

const ATTRIBUTE = /([^\s"'<>/=]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g;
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
const localName = (name: string) => name.slice(name.indexOf(':') + 1);
const newPart = (name = ''): Part => ({ elements: 0, references: [], parts: [], gradient: GRADIENTS.has(localName(name)) });
/** What one reference to `target` draws, `target` drawing `drawn` elements. */
const referenceCost = (reference: Reference, target: Part, drawn: number) => reference.times * (target.gradient ? 1 : drawn);

function attributesOf(text: string): Map<string, string> {
  const attributes = new Map<string, string>();
  for (const match of text.matchAll(ATTRIBUTE)) if (!attributes.has(match[1])) attributes.set(match[1], match[2] ?? match[3]);
  return attributes;
}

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

/** The text of a style sheet that starts after `from`, and where the sheet ends. */
function styleSheetAt(text: string, from: number): { sheet: string; end: number } {
  const close = text.indexOf('</', from);
  const end = close < 0 ? text.length : close;
  return { sheet: text.slice(from, end), end };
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
  /** The open elements: the name of each, and the part it opened when it has an id. */
  const open: { name: string; part: Part | null }[] = [];
  const openByName = new Map<string, number>();
  const parts: Part[] = [root];
  const sheetReferences: Reference[] = [];
  let shapePoints = 0;

  const close = () => {
    const element = open.pop()!;
    openByName.set(element.name, openByName.get(element.name)! - 1);
    if (!element.part) return;
    parts.pop();
    const parent = parts[parts.length - 1];
    parent.elements += element.part.elements;
    parent.parts.push(element.part);
  };

  let at = text.indexOf('<');
  while (at >= 0) {
    const next = text.charCodeAt(at + 1);
    if (next === BANG || next === QUESTION) {
      const skip = text.startsWith('<!--', at) ? '-->' : text.startsWith('<![CDATA[', at) ? ']]>' : '>';
      const end = text.indexOf(skip, at + 2);
      if (end < 0) break;
      at = text.indexOf('<', end + skip.length);
      continue;
    }
    const end = tagEnd(text, at);
    if (end < 0) break;
    const closing = next === SLASH;
    const start = at;
    const name = tagNameAt(text, closing ? at + 2 : at + 1);
    at = text.indexOf('<', end + 1);
    if (closing) {
      if ((openByName.get(name) ?? 0) > 0) {
        while (open[open.length - 1].name !== name) close();
        close();
      }
      continue;
    }
    if (name === '') continue;
    const attributes = attributesOf(text.slice(start + 1 + name.length, end));
    const selfClosing = text.charCodeAt(end - 1) === SLASH;
    const id = attributes.get('id');
    const part = id === undefined ? null : newPart(name);
    if (part) {
      if (!byId.has(id!)) byId.set(id!, part);
      parts.push(part);
    }
    const current = parts[parts.length - 1];
    current.elements += 1;
    current.references.push(...referencesOf(name, attributes));
    if (attributes.has('d') || attributes.has('points')) shapePoints += pointsOf(attributes);
    open.push({ name, part });
    openByName.set(name, (openByName.get(name) ?? 0) + 1);
    if (selfClosing) close();
    else if (localName(name) === 'style') {
      const { sheet, end: sheetEnd } = styleSheetAt(text, end + 1);
      for (const reference of styleReferences(sheet, () => -1)) sheetReferences.push(reference);
      at = text.indexOf('<', sheetEnd);
    }
  }
  while (open.length > 0) close();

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
