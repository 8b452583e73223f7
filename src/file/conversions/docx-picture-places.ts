// Where each picture of a Word file's main part stands: the size the file gives it there, and whether it
// only shows an object (a chart, an embedded sheet) that the import leaves out. The reader library hands
// the picture converter nothing but the picture's bytes, so a picture is known by its part's bytes, and
// the places of one picture are taken in the order the reader meets them.
import { relationshipTargets, type PackageParts } from './docx-parts';
import { decodeEntities } from './markup-tags';
import type { PixelSize } from './image-dimensions';
import { sameBytes } from './same-bytes';

export interface PicturePlace {
  /** The size the file draws the picture at, in pixels at 96 an inch; absent where the file gives none. */
  size?: PixelSize;
  /** The title the file gives the picture there; absent where it gives none. */
  title?: string;
  /** The picture is the preview of an object that is counted as left out. */
  objectPreview: boolean;
}

/** Where the picture whose bytes are given stands next; undefined for a picture with no known place. */
export type PicturePlaceOf = (bytes: Uint8Array) => PicturePlace | undefined;

const EMU_PER_PIXEL = 9525;
const PIXELS_PER_UNIT: ReadonlyMap<string, number> = new Map([
  ['px', 1],
  ['pt', 96 / 72],
  ['in', 96],
  ['cm', 96 / 2.54],
  ['mm', 96 / 25.4],
  ['pc', 16],
]);

/** The elements the walk follows: what the reader skips, objects, sizes and the pictures themselves. */
const TAG =
  /<(\/?)(mc:AlternateContent|mc:Choice|mc:Fallback|w:object|w:del|w:moveFrom|wp:extent|wp:docPr|pic:blipFill|a:blip|v:shape|v:imagedata|c:chart|o:OLEObject|dgm:relIds)\b([^>]*)>/g;
/** The reader reads an alternative's fallback only; it skips deleted and moved-away text. */
const SKIPPED = new Set(['mc:Choice', 'w:del', 'w:moveFrom']);
const OBJECTS = new Set(['c:chart', 'o:OLEObject', 'dgm:relIds']);

const attribute = (attributes: string, name: string) => new RegExp(`(?:^|\\s)${name}="([^"]*)"`).exec(attributes)?.[1];

function sizeOfEmu(attributes: string): PixelSize | undefined {
  const cx = Number(attribute(attributes, 'cx'));
  const cy = Number(attribute(attributes, 'cy'));
  return cx > 0 && cy > 0 ? { width: cx / EMU_PER_PIXEL, height: cy / EMU_PER_PIXEL } : undefined;
}

/** A VML shape's size from its style ("width:120pt;height:80pt"). */
function sizeOfShapeStyle(attributes: string): PixelSize | undefined {
  const style = attribute(attributes, 'style') ?? '';
  const length = (name: string) => {
    const match = new RegExp(`(?:^|;)\\s*${name}\\s*:\\s*([\\d.]+)\\s*(px|pt|in|cm|mm|pc)?`).exec(style);
    return match ? Number(match[1]) * (PIXELS_PER_UNIT.get(match[2] ?? 'px') ?? NaN) : NaN;
  };
  const width = length('width');
  const height = length('height');
  return width > 0 && height > 0 ? { width, height } : undefined;
}

interface Frame {
  name: string;
  /** An alternative whose first choice holds an object: its fallback pictures preview that object. */
  holdsObject?: boolean;
}

/** Elements the walk reads whole from their start tag, whether or not they hold others. */
const LEAVES = new Set(['wp:extent', 'wp:docPr', 'a:blip', 'v:imagedata', 'c:chart', 'o:OLEObject', 'dgm:relIds']);

/** Each picture the reader meets in the main part, in order, with the part it shows and its place. */
function placesInOrder(mainXml: string, targets: ReadonlyMap<string, string>): { part: string; place: PicturePlace }[] {
  const places: { part: string; place: PicturePlace }[] = [];
  const open: Frame[] = [];
  const innermost = (name: string) => {
    for (let i = open.length - 1; i >= 0; i--) if (open[i].name === name) return i;
    return -1;
  };
  const alternative = () => open[innermost('mc:AlternateContent')] as Frame | undefined;
  let extent: PixelSize | undefined;
  let title: string | undefined;
  let shape: PixelSize | undefined;
  for (const [, closing, name, attributes] of mainXml.matchAll(TAG)) {
    if (closing) {
      const index = innermost(name);
      if (index >= 0) open.length = index;
      continue;
    }
    if (name === 'v:shape') shape = sizeOfShapeStyle(attributes);
    if (OBJECTS.has(name)) {
      const holder = alternative();
      if (holder) holder.holdsObject = true;
    }
    if (!LEAVES.has(name) && !attributes.endsWith('/')) {
      open.push(name === 'mc:Fallback' ? { name, holdsObject: alternative()?.holdsObject } : { name });
      continue;
    }
    if (open.some((frame) => SKIPPED.has(frame.name))) continue;
    if (name === 'wp:extent') extent = sizeOfEmu(attributes);
    if (name === 'wp:docPr') title = decodeEntities(attribute(attributes, 'title') ?? '') || undefined;
    const id = name === 'a:blip' && innermost('pic:blipFill') >= 0 ? attribute(attributes, 'r:embed') : name === 'v:imagedata' ? attribute(attributes, 'r:id') : undefined;
    const part = id && targets.get(id);
    if (!part) continue;
    const size = name === 'a:blip' ? extent : shape;
    const objectPreview = open.some((frame) => frame.name === 'w:object' || (frame.name === 'mc:Fallback' && frame.holdsObject === true));
    const drawnTitle = name === 'a:blip' ? title : undefined;
    places.push({ part, place: { ...(size ? { size } : {}), ...(drawnTitle ? { title: drawnTitle } : {}), objectPreview } });
  }
  return places;
}

/** The places of the main part's pictures, told one at a time as the reader's converter meets each picture. */
export function picturePlaces(parts: PackageParts, mainName: string, mainXml: string): PicturePlaceOf {
  const targets = relationshipTargets(parts, mainName);
  // Parts of equal bytes are one picture to the converter: their places are taken in one line.
  const pictures: { bytes: Uint8Array; places: PicturePlace[]; taken: number }[] = [];
  const pictureOf = (bytes: Uint8Array) => pictures.find((picture) => sameBytes(picture.bytes, bytes));
  const pictureOfPart = new Map<string, (typeof pictures)[number] | undefined>();
  for (const { part, place } of placesInOrder(mainXml, targets)) {
    if (!pictureOfPart.has(part)) {
      const bytes = parts.bytes(part);
      let picture = bytes && pictureOf(bytes);
      if (bytes && !picture) pictures.push((picture = { bytes, places: [], taken: 0 }));
      pictureOfPart.set(part, picture);
    }
    pictureOfPart.get(part)?.places.push(place);
  }
  return (bytes) => {
    const picture = pictureOf(bytes);
    return picture?.places[picture.taken++];
  };
}
