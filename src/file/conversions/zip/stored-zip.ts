// Lays out an uncompressed ZIP archive whose data areas the caller fills in
// afterwards, so every part's bytes are written once, straight into place.

import {
  CENTRAL_HEADER_SIGNATURE,
  CENTRAL_HEADER_SIZE,
  END_OF_DIRECTORY_SIGNATURE,
  END_OF_DIRECTORY_SIZE,
  LOCAL_HEADER_SIGNATURE,
  LOCAL_HEADER_SIZE,
  ZIP_FLAG_UTF8_NAME,
  ZIP_METHOD_STORED,
} from './zip-format';

export interface StoredPart {
  nameBytes: Uint8Array;
  /** Only the UTF-8 name flag is carried over. */
  flags: number;
  time: number;
  date: number;
  crc32: number;
  size: number;
}

export interface StoredZip {
  bytes: Uint8Array;
  /** Each part's data area, in the order of the parts given. */
  data: Uint8Array[];
}

const VERSION = 20;
const MAX_32 = 0xffffffff;
const MAX_16 = 0xffff;

export function layoutStoredZip(parts: readonly StoredPart[]): StoredZip {
  let dataLength = 0;
  for (const part of parts) dataLength += LOCAL_HEADER_SIZE + part.nameBytes.length + part.size;
  let directoryLength = 0;
  for (const part of parts) directoryLength += CENTRAL_HEADER_SIZE + part.nameBytes.length;
  if (parts.length > MAX_16 || dataLength > MAX_32) throw new RangeError('too large for a plain archive');

  const bytes = new Uint8Array(dataLength + directoryLength + END_OF_DIRECTORY_SIZE);
  const out = new DataView(bytes.buffer);
  const data: Uint8Array[] = [];
  let at = 0;
  let directoryAt = dataLength;
  for (const part of parts) {
    const flags = part.flags & ZIP_FLAG_UTF8_NAME;
    const offset = at;
    out.setUint32(at, LOCAL_HEADER_SIGNATURE, true);
    out.setUint16(at + 4, VERSION, true);
    out.setUint16(at + 6, flags, true);
    out.setUint16(at + 8, ZIP_METHOD_STORED, true);
    out.setUint16(at + 10, part.time, true);
    out.setUint16(at + 12, part.date, true);
    out.setUint32(at + 14, part.crc32, true);
    out.setUint32(at + 18, part.size, true);
    out.setUint32(at + 22, part.size, true);
    out.setUint16(at + 26, part.nameBytes.length, true);
    bytes.set(part.nameBytes, at + LOCAL_HEADER_SIZE);
    at += LOCAL_HEADER_SIZE + part.nameBytes.length;
    data.push(bytes.subarray(at, at + part.size));
    at += part.size;

    out.setUint32(directoryAt, CENTRAL_HEADER_SIGNATURE, true);
    out.setUint16(directoryAt + 4, VERSION, true);
    out.setUint16(directoryAt + 6, VERSION, true);
    out.setUint16(directoryAt + 8, flags, true);
    out.setUint16(directoryAt + 10, ZIP_METHOD_STORED, true);
    out.setUint16(directoryAt + 12, part.time, true);
    out.setUint16(directoryAt + 14, part.date, true);
    out.setUint32(directoryAt + 16, part.crc32, true);
    out.setUint32(directoryAt + 20, part.size, true);
    out.setUint32(directoryAt + 24, part.size, true);
    out.setUint16(directoryAt + 28, part.nameBytes.length, true);
    out.setUint32(directoryAt + 42, offset, true);
    bytes.set(part.nameBytes, directoryAt + CENTRAL_HEADER_SIZE);
    directoryAt += CENTRAL_HEADER_SIZE + part.nameBytes.length;
  }
  out.setUint32(directoryAt, END_OF_DIRECTORY_SIGNATURE, true);
  out.setUint16(directoryAt + 8, parts.length, true);
  out.setUint16(directoryAt + 10, parts.length, true);
  out.setUint32(directoryAt + 12, directoryLength, true);
  out.setUint32(directoryAt + 16, dataLength, true);
  return { bytes, data };
}
