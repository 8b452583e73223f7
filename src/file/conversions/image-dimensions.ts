export interface PixelSize {
  width: number;
  height: number;
}

/** A picture's size from its header; undefined when the header gives none. */
export function readImageDimensions(bytes: Uint8Array, type: string): PixelSize | undefined {
  const at = (i: number) => (i >= 0 && i < bytes.length ? bytes[i] : 0);
  const u16le = (i: number) => at(i) | (at(i + 1) << 8);
  const u32be = (i: number) => ((at(i) << 24) | (at(i + 1) << 16) | (at(i + 2) << 8) | at(i + 3)) >>> 0;
  const i32le = (i: number) => at(i) | (at(i + 1) << 8) | (at(i + 2) << 16) | (at(i + 3) << 24);

  switch (type) {
    case 'png':
      return bytes.length >= 24 && at(0) === 0x89 && at(1) === 0x50
        ? { width: u32be(16), height: u32be(20) }
        : undefined;
    case 'gif':
      return bytes.length >= 10 && at(0) === 0x47 && at(1) === 0x49
        ? { width: u16le(6), height: u16le(8) }
        : undefined;
    case 'bmp':
      // A negative height marks a top-down bitmap.
      return bytes.length >= 26 && at(0) === 0x42 && at(1) === 0x4d
        ? { width: i32le(18) >>> 0, height: Math.abs(i32le(22)) }
        : undefined;
    case 'jpg':
    case 'jpeg':
      return readJpegFrame(bytes);
    case 'webp':
      return readWebp(bytes, at, u16le);
    default:
      return undefined;
  }
}

const ascii = (bytes: Uint8Array, start: number, text: string) =>
  [...text].every((char, i) => bytes[start + i] === char.charCodeAt(0));

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
export const isPng = (bytes: Uint8Array, at = 0) => PNG_SIGNATURE.every((byte, i) => bytes[at + i] === byte);

/** The first characters of an SVG text: a byte-order mark, an XML declaration, comments or white space before its root. */
const SVG_START = /^(?:\uFEFF)?\s*(?:<\?xml[^>]*>\s*|<!--[\s\S]*?-->\s*|<!DOCTYPE[^>]*>\s*)*<svg[\s>]/i;
/** How much text to look at for an SVG's root element. */
const SVG_HEAD_CHARS = 4096;

/** The kinds of picture the window draws, each named as the subtype of its media type ("image/svg+xml"). */
export type PictureKind = 'png' | 'gif' | 'bmp' | 'jpeg' | 'webp' | 'x-icon' | 'svg+xml';

/** The kind of a picture by its first bytes, whatever its name or declared type says; undefined for one the window does not draw. */
export function sniffImageType(bytes: Uint8Array): PictureKind | undefined {
  if (isPng(bytes)) return 'png';
  if (ascii(bytes, 0, 'GIF8')) return 'gif';
  if (ascii(bytes, 0, 'BM')) return 'bmp';
  if (bytes[0] === 0xff && bytes[1] === 0xd8) return 'jpeg';
  if (ascii(bytes, 0, 'RIFF') && ascii(bytes, 8, 'WEBP')) return 'webp';
  if (bytes[0] === 0 && bytes[1] === 0 && (bytes[2] === 1 || bytes[2] === 2) && bytes[3] === 0) return 'x-icon';
  if (SVG_START.test(new TextDecoder().decode(bytes.subarray(0, SVG_HEAD_CHARS)))) return 'svg+xml';
  return undefined;
}

/** The canvas of a WebP picture, lossy (VP8), lossless (VP8L) or extended (VP8X). */
function readWebp(bytes: Uint8Array, at: (i: number) => number, u16le: (i: number) => number): PixelSize | undefined {
  if (bytes.length < 30 || !ascii(bytes, 0, 'RIFF') || !ascii(bytes, 8, 'WEBP')) return undefined;
  const u24le = (i: number) => at(i) | (at(i + 1) << 8) | (at(i + 2) << 16);
  if (ascii(bytes, 12, 'VP8X')) return { width: u24le(24) + 1, height: u24le(27) + 1 };
  if (ascii(bytes, 12, 'VP8L')) {
    const bits = (at(21) | (at(22) << 8) | (at(23) << 16) | (at(24) << 24)) >>> 0;
    return { width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
  }
  if (ascii(bytes, 12, 'VP8 ')) return { width: u16le(26) & 0x3fff, height: u16le(28) & 0x3fff };
  return undefined;
}

const JPEG_MARK = 0xff;
const JPEG_START_OF_SCAN = 0xda;
const JPEG_END = 0xd9;
/** Markers that stand alone, with no length after them: the start marker, restarts and TEM. */
const isStandaloneJpegMarker = (marker: number) => marker === 0x01 || marker === 0xd8 || (marker >= 0xd0 && marker <= 0xd7);
const isStartOfFrame = (marker: number) => marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc;

/**
 * The frame size of a JPEG, found as its decoder finds it: bytes between segments are skipped, and so is
 * any number of 0xFF fill bytes before a marker. Undefined when the picture starts its scan or ends first.
 */
function readJpegFrame(bytes: Uint8Array): PixelSize | undefined {
  if (bytes[0] !== JPEG_MARK || bytes[1] !== 0xd8) return undefined;
  const u16be = (i: number) => (bytes[i] << 8) | bytes[i + 1];
  let pos = 2;
  while (pos < bytes.length) {
    while (pos < bytes.length && bytes[pos] !== JPEG_MARK) pos++;
    while (pos < bytes.length && bytes[pos] === JPEG_MARK) pos++;
    if (pos >= bytes.length) return undefined;
    const marker = bytes[pos++];
    // 0xFF 0x00 is a data byte, not a marker.
    if (marker === 0x00 || isStandaloneJpegMarker(marker)) continue;
    if (marker === JPEG_END || marker === JPEG_START_OF_SCAN) return undefined;
    if (isStartOfFrame(marker)) {
      if (pos + 7 > bytes.length) return undefined;
      return { width: u16be(pos + 5), height: u16be(pos + 3) };
    }
    if (pos + 2 > bytes.length) return undefined;
    pos += u16be(pos);
  }
  return undefined;
}
