// Lays out a ZIP archive whose data areas the caller fills in afterwards, so
// every part's bytes are written once, straight into place.

import {
  CENTRAL_HEADER_SIGNATURE,
  CENTRAL_HEADER_SIZE,
  END_OF_DIRECTORY_SIGNATURE,
  END_OF_DIRECTORY_SIZE,
  LOCAL_HEADER_SIGNATURE,
  LOCAL_HEADER_SIZE,
  ZIP_FLAG_UTF8_NAME,
} from './zip-format';

export interface ZipPartLayout {
  nameBytes: Uint8Array;
  /** Only the UTF-8 name flag is carried over. */
  flags: number;
  method: number;
  /** MS-DOS time and date. */
  time: number;
  date: number;
  crc32: number;
  /** The part's size as stored in the archive, and unpacked. */
  packedSize: number;
  size: number;
}

export interface ZipLayout {
  bytes: Uint8Array;
  /** Each part's data area, `packedSize` long, in the order of the parts given. */
  data: Uint8Array[];
}

const VERSION = 20;

export function layoutZip(parts: readonly ZipPartLayout[]): ZipLayout {
  let dataLength = 0;
  for (const part of parts) dataLength += LOCAL_HEADER_SIZE + part.nameBytes.length + part.packedSize;
  let directoryLength = 0;
  for (const part of parts) directoryLength += CENTRAL_HEADER_SIZE + part.nameBytes.length;
  if (parts.length > 0xffff || dataLength + directoryLength > 0xffffffff) throw new RangeError('The package is too large to zip');

  const bytes = new Uint8Array(dataLength + directoryLength + END_OF_DIRECTORY_SIZE);
  const out = new DataView(bytes.buffer);
  const data: Uint8Array[] = [];
  // The fields a part's local header and its directory record share, from the version needed on.
  const common = (at: number, part: ZipPartLayout) => {
    out.setUint16(at, VERSION, true);
    out.setUint16(at + 2, part.flags & ZIP_FLAG_UTF8_NAME, true);
    out.setUint16(at + 4, part.method, true);
    out.setUint16(at + 6, part.time, true);
    out.setUint16(at + 8, part.date, true);
    out.setUint32(at + 10, part.crc32, true);
    out.setUint32(at + 14, part.packedSize, true);
    out.setUint32(at + 18, part.size, true);
    out.setUint16(at + 22, part.nameBytes.length, true);
  };
  let at = 0;
  let directoryAt = dataLength;
  for (const part of parts) {
    out.setUint32(at, LOCAL_HEADER_SIGNATURE, true);
    common(at + 4, part);
    bytes.set(part.nameBytes, at + LOCAL_HEADER_SIZE);

    out.setUint32(directoryAt, CENTRAL_HEADER_SIGNATURE, true);
    out.setUint16(directoryAt + 4, VERSION, true);
    common(directoryAt + 6, part);
    out.setUint32(directoryAt + 42, at, true);
    bytes.set(part.nameBytes, directoryAt + CENTRAL_HEADER_SIZE);
    directoryAt += CENTRAL_HEADER_SIZE + part.nameBytes.length;

    at += LOCAL_HEADER_SIZE + part.nameBytes.length;
    data.push(bytes.subarray(at, at + part.packedSize));
    at += part.packedSize;
  }
  out.setUint32(directoryAt, END_OF_DIRECTORY_SIGNATURE, true);
  out.setUint16(directoryAt + 8, parts.length, true);
  out.setUint16(directoryAt + 10, parts.length, true);
  out.setUint32(directoryAt + 12, directoryLength, true);
  out.setUint32(directoryAt + 16, dataLength, true);
  return { bytes, data };
}
