// How many pixels a picture takes once the window draws it, read from every part its decoder reads:
// each frame of a GIF, each picture of an icon, an SVG's own size and the pictures it embeds. A header
// alone can lie: a GIF may say 1 by 1 and hold frames of 9000 by 9000.
import { dataUrlBytes } from './data-url';
import { isPng, readImageDimensions, sniffImageType, type PixelSize } from './image-dimensions';
import { svgDrawnElements } from './svg-drawing';

/** What drawing a picture costs the window: its pixels, and the elements an SVG draws (none for a bitmap). */
export interface PictureCost {
  pixels: number;
  elements: number;
}

const area = (size: PixelSize | undefined) => (size && size.width > 0 && size.height > 0 ? size.width * size.height : undefined);

/** SVG pictures embedded in SVG pictures are followed this deep. */
const MAX_EMBEDDING = 4;

/**
 * What the window draws the picture with, its type told by its first bytes; undefined for a picture whose
 * size cannot be read from every part (a kind not known here, a cut-short header), which the caller must not
 * take for a small one.
 */
export function pictureCost(bytes: Uint8Array): PictureCost | undefined {
  return costOf(bytes, 0);
}

/** The pixels the window draws the picture with; undefined as for `pictureCost`. */
export const picturePixels = (bytes: Uint8Array): number | undefined => pictureCost(bytes)?.pixels;

const bitmap = (pixels: number | undefined): PictureCost | undefined => (pixels === undefined ? undefined : { pixels, elements: 0 });

function costOf(bytes: Uint8Array, embedding: number): PictureCost | undefined {
  const kind = sniffImageType(bytes);
  switch (kind) {
    case 'png':
    case 'bmp':
    case 'jpeg':
    case 'webp':
      return bitmap(area(readImageDimensions(bytes, kind)));
    case 'gif':
      return bitmap(area(gifCanvas(bytes)));
    case 'x-icon':
      return bitmap(iconPixels(bytes));
    case 'svg+xml':
      return embedding < MAX_EMBEDDING ? svgCost(new TextDecoder().decode(bytes), embedding) : undefined;
    default:
      return undefined;
  }
}

/**
 * The canvas a GIF is drawn on: its screen, grown to take every frame where a frame reaches beyond it,
 * as the decoder grows it.
 */
function gifCanvas(bytes: Uint8Array): PixelSize | undefined {
  const u16le = (i: number) => bytes[i] | (bytes[i + 1] << 8);
  const colourTable = (flags: number) => (flags & 0x80 ? 3 << ((flags & 7) + 1) : 0);
  const skipSubBlocks = (from: number) => {
    let pos = from;
    while (pos < bytes.length) {
      const size = bytes[pos++];
      if (size === 0) break;
      pos += size;
    }
    return pos;
  };
  if (bytes.length < 13) return undefined;
  let width = u16le(6);
  let height = u16le(8);
  let pos = 13 + colourTable(bytes[10]);
  while (pos < bytes.length) {
    const block = bytes[pos];
    if (block === 0x21) {
      pos = skipSubBlocks(pos + 2);
    } else if (block === 0x2c && pos + 10 <= bytes.length) {
      width = Math.max(width, u16le(pos + 1) + u16le(pos + 5));
      height = Math.max(height, u16le(pos + 3) + u16le(pos + 7));
      // After the descriptor and its colour table, one byte of code size, then the data.
      pos = skipSubBlocks(pos + 10 + colourTable(bytes[pos + 9]) + 1);
    } else {
      break; // the trailer, or what the decoder stops at
    }
  }
  return { width, height };
}

/** The pixels of every picture an icon (or cursor) holds; undefined when one of them cannot be read. */
function iconPixels(bytes: Uint8Array): number | undefined {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const count = bytes.length >= 6 ? view.getUint16(4, true) : 0;
  if (count === 0 || 6 + 16 * count > bytes.length) return undefined;
  let pixels = 0;
  for (let i = 0; i < count; i++) {
    const offset = view.getUint32(6 + 16 * i + 12, true);
    let size: PixelSize | undefined;
    if (isPng(bytes, offset)) {
      size = readImageDimensions(bytes.subarray(offset), 'png');
    } else if (offset + 12 <= bytes.length) {
      // A bitmap's header counts its mask's rows into its height.
      size = { width: Math.abs(view.getInt32(offset + 4, true)), height: Math.abs(view.getInt32(offset + 8, true)) / 2 };
    }
    const entry = area(size);
    if (entry === undefined) return undefined;
    pixels += entry;
  }
  return pixels;
}

/** CSS pixels in each absolute unit an SVG length may carry. */
const PIXELS_PER_UNIT: ReadonlyMap<string, number> = new Map([['', 1], ['px', 1], ['pt', 4 / 3], ['pc', 16], ['in', 96], ['cm', 96 / 2.54], ['mm', 96 / 25.4]]);
/** The size the window gives a picture that has none of its own. */
const DEFAULT_OBJECT_SIZE: PixelSize = { width: 300, height: 150 };

const ROOT_TAG = /<svg\b((?:[^>"']|"[^"]*"|'[^']*')*)>/i;
/** Pictures an SVG embeds as data URLs, in attributes or style sheets; the first group that took part holds the address. */
const EMBEDDED_PICTURE =
  /(?:\bhref|\bsrc)\s*=\s*(?:"(data:image\/[^"]*)"|'(data:image\/[^']*)')|url\(\s*(?:"(data:image\/[^"]*)"|'(data:image\/[^']*)'|(data:image\/[^)]*))/gi;

function attribute(tag: string, name: string): string | undefined {
  const match = new RegExp(`\\s${name}\\s*=\\s*("([^"]*)"|'([^']*)')`, 'i').exec(tag);
  return match ? (match[2] ?? match[3]) : undefined;
}

/** An absolute length in pixels; undefined for a relative one (a percentage, em) or none. */
function svgLength(value: string | undefined): number | undefined {
  const match = value && /^\s*([0-9]*\.?[0-9]+(?:e[+-]?\d+)?)\s*([a-z]*)\s*$/i.exec(value);
  const perUnit = match ? PIXELS_PER_UNIT.get(match[2].toLowerCase()) : undefined;
  return match && perUnit !== undefined ? Number(match[1]) * perUnit : undefined;
}

/**
 * An SVG's own size: its width and height, else its view box, else the window's default; the elements it
 * draws; and the pictures it embeds, each drawn at its own size.
 */
function svgCost(text: string, embedding: number): PictureCost | undefined {
  const root = ROOT_TAG.exec(text)?.[1];
  if (root === undefined) return undefined;
  const box = (attribute(root, 'viewBox') ?? '').trim().split(/[\s,]+/).map(Number);
  const boxSize = box.length === 4 && box[2] > 0 && box[3] > 0 ? { width: box[2], height: box[3] } : undefined;
  let width = svgLength(attribute(root, 'width'));
  let height = svgLength(attribute(root, 'height'));
  if (boxSize) {
    width ??= height !== undefined ? (height * boxSize.width) / boxSize.height : boxSize.width;
    height ??= (width * boxSize.height) / boxSize.width;
  }
  const pixels = area({ width: width ?? DEFAULT_OBJECT_SIZE.width, height: height ?? DEFAULT_OBJECT_SIZE.height });
  if (pixels === undefined) return undefined;
  const cost = { pixels, elements: svgDrawnElements(text) };
  for (const match of text.matchAll(EMBEDDED_PICTURE)) {
    let embedded: PictureCost | undefined;
    try {
      embedded = costOf(dataUrlBytes(match.slice(1).find((group) => group !== undefined)!), embedding + 1);
    } catch {
      embedded = undefined;
    }
    if (embedded === undefined) return undefined;
    cost.pixels += embedded.pixels;
    cost.elements += embedded.elements;
  }
  return cost;
}
