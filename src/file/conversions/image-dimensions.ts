export interface PixelSize {
  width: number;
  height: number;
}

/** A picture's size from its header; undefined when the header gives none. */
export function readImageDimensions(bytes: Uint8Array, type: string): PixelSize | undefined {
  const at = (i: number) => (i >= 0 && i < bytes.length ? bytes[i] : 0);
  const u16be = (i: number) => (at(i) << 8) | at(i + 1);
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
      return scanJpeg(bytes, at, u16be);
    case 'webp':
      return readWebp(bytes, at, u16le);
    default:
      return undefined;
  }
}

const ascii = (bytes: Uint8Array, start: number, text: string) =>
  [...text].every((char, i) => bytes[start + i] === char.charCodeAt(0));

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

/** The type of a picture by its first bytes, whatever its name or declared type says. */
export function sniffImageType(bytes: Uint8Array): string | undefined {
  if (bytes[0] === 0x89 && ascii(bytes, 1, 'PNG')) return 'png';
  if (ascii(bytes, 0, 'GIF8')) return 'gif';
  if (ascii(bytes, 0, 'BM')) return 'bmp';
  if (bytes[0] === 0xff && bytes[1] === 0xd8) return 'jpeg';
  if (ascii(bytes, 0, 'RIFF') && ascii(bytes, 8, 'WEBP')) return 'webp';
  return undefined;
}

/** A picture's size from its header, its type told by its first bytes; undefined for other pictures. */
export function readPictureDimensions(bytes: Uint8Array): PixelSize | undefined {
  const type = sniffImageType(bytes);
  return type ? readImageDimensions(bytes, type) : undefined;
}

function scanJpeg(
  bytes: Uint8Array,
  at: (i: number) => number,
  u16be: (i: number) => number,
): PixelSize | undefined {
  let pos = 2;
  while (pos < bytes.length) {
    if (at(pos) !== 0xff) return undefined;
    const marker = at(pos + 1);
    if (marker === 0xd8 || marker === 0xd9) {
      pos += 2;
      continue;
    }
    const segmentLength = u16be(pos + 2);
    const isStartOfFrame = marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc;
    if (isStartOfFrame && pos + 9 < bytes.length) {
      return { width: u16be(pos + 7), height: u16be(pos + 5) };
    }
    pos += 2 + segmentLength;
  }
  return undefined;
}
