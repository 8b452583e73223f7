// Reads a ZIP archive's central directory without unpacking anything, so the
// declared sizes can be judged before any part is inflated.

import {
  CENTRAL_HEADER_SIGNATURE,
  CENTRAL_HEADER_SIZE,
  END_OF_DIRECTORY_SIGNATURE,
  END_OF_DIRECTORY_SIZE,
  LOCAL_HEADER_SIGNATURE,
  LOCAL_HEADER_SIZE,
  ZIP_FLAG_UTF8_NAME,
} from './zip-format';

const ZIP64_END_LOCATOR = 0x07064b50;
const ZIP64_END_OF_DIRECTORY = 0x06064b50;
const ZIP64_EXTRA_FIELD = 0x0001;

const ZIP64_LOCATOR_SIZE = 20;
const ZIP64_END_SIZE = 56;
const MAX_COMMENT = 0xffff;

export interface ZipDirectoryEntry {
  name: string;
  nameBytes: Uint8Array;
  flags: number;
  method: number;
  /** MS-DOS time and date, kept so a rewritten archive carries them on. */
  time: number;
  date: number;
  crc32: number;
  compressedSize: number;
  uncompressedSize: number;
  localHeaderOffset: number;
}

export interface ZipDirectory {
  entries: ZipDirectoryEntry[];
  /** Where the central directory starts: no entry's data may reach past it. */
  directoryOffset: number;
}

/**
 * What is wrong with bytes that are not a readable archive:
 * - `not-zip`: no archive at all;
 * - `truncated`: the start of an archive whose end is missing;
 * - `damaged`: an archive whose directory contradicts itself or the file.
 */
export type ZipFault = 'not-zip' | 'truncated' | 'damaged';

export class ZipFormatError extends Error {
  constructor(
    readonly fault: ZipFault,
    detail: string,
  ) {
    super(detail);
    this.name = 'ZipFormatError';
  }
}

const damaged = (detail: string) => new ZipFormatError('damaged', detail);

export function startsWithLocalHeader(bytes: Uint8Array): boolean {
  return bytes.length >= 4 && view(bytes).getUint32(0, true) === LOCAL_HEADER_SIGNATURE;
}

/** The archive's directory, every entry's declared sizes checked against the file's length. */
export function readZipDirectory(bytes: Uint8Array): ZipDirectory {
  const data = view(bytes);
  const end = findEndOfDirectory(bytes, data);
  let count = data.getUint16(end + 10, true);
  let directorySize = data.getUint32(end + 12, true);
  let directoryOffset = data.getUint32(end + 16, true);
  if (data.getUint16(end + 4, true) !== 0 || data.getUint16(end + 6, true) !== 0 || data.getUint16(end + 8, true) !== count) {
    throw damaged('the archive claims to span several disks');
  }

  let directoryEnd = end;
  if (count === 0xffff || directorySize === 0xffffffff || directoryOffset === 0xffffffff) {
    const zip64 = readZip64End(data, end);
    ({ count, directorySize, directoryOffset } = zip64);
    directoryEnd = zip64.recordOffset;
  }
  if (directoryOffset + directorySize > directoryEnd) {
    throw damaged('the directory reaches past its own end record');
  }
  // Each directory record takes at least its fixed header: a count beyond that is a lie.
  if (count > directorySize / CENTRAL_HEADER_SIZE) {
    throw damaged(`the directory claims ${count} entries in ${directorySize} bytes`);
  }

  const entries: ZipDirectoryEntry[] = [];
  let at = directoryOffset;
  for (let i = 0; i < count; i++) {
    const entry = readCentralHeader(bytes, data, at, directoryOffset + directorySize);
    entries.push(entry.entry);
    at = entry.next;
  }
  for (const entry of entries) {
    if (entry.localHeaderOffset + LOCAL_HEADER_SIZE > directoryOffset) {
      throw damaged(`the part ${entry.name} starts beyond the archive's data`);
    }
  }
  return { entries, directoryOffset };
}

/** Where an entry's stored bytes lie, read from its local header and checked against the directory. */
export function entryDataRange(bytes: Uint8Array, directory: ZipDirectory, entry: ZipDirectoryEntry): { start: number; end: number } {
  const data = view(bytes);
  const at = entry.localHeaderOffset;
  if (data.getUint32(at, true) !== LOCAL_HEADER_SIGNATURE) throw damaged(`the part ${entry.name} has no header`);
  const start = at + LOCAL_HEADER_SIZE + data.getUint16(at + 26, true) + data.getUint16(at + 28, true);
  const end = start + entry.compressedSize;
  if (end > directory.directoryOffset) throw damaged(`the part ${entry.name} runs past the archive's data`);
  return { start, end };
}

function findEndOfDirectory(bytes: Uint8Array, data: DataView): number {
  const lowest = Math.max(0, bytes.length - END_OF_DIRECTORY_SIZE - MAX_COMMENT);
  for (let at = bytes.length - END_OF_DIRECTORY_SIZE; at >= lowest; at--) {
    if (data.getUint32(at, true) !== END_OF_DIRECTORY_SIGNATURE) continue;
    if (at + END_OF_DIRECTORY_SIZE + data.getUint16(at + 20, true) <= bytes.length) return at;
  }
  if (startsWithLocalHeader(bytes)) throw new ZipFormatError('truncated', 'the archive has no directory at its end');
  throw new ZipFormatError('not-zip', 'no archive directory found');
}

function readZip64End(data: DataView, end: number) {
  const locator = end - ZIP64_LOCATOR_SIZE;
  if (locator < 0 || data.getUint32(locator, true) !== ZIP64_END_LOCATOR) {
    throw damaged('the archive lacks its 64-bit end record');
  }
  const recordOffset = uint64(data, locator + 8);
  if (recordOffset + ZIP64_END_SIZE > locator || data.getUint32(recordOffset, true) !== ZIP64_END_OF_DIRECTORY) {
    throw damaged('the 64-bit end record is missing');
  }
  const count = uint64(data, recordOffset + 32);
  if (uint64(data, recordOffset + 24) !== count || data.getUint32(recordOffset + 16, true) !== 0) {
    throw damaged('the archive claims to span several disks');
  }
  return { count, directorySize: uint64(data, recordOffset + 40), directoryOffset: uint64(data, recordOffset + 48), recordOffset };
}

function readCentralHeader(bytes: Uint8Array, data: DataView, at: number, limit: number): { entry: ZipDirectoryEntry; next: number } {
  if (at + CENTRAL_HEADER_SIZE > limit || data.getUint32(at, true) !== CENTRAL_HEADER_SIGNATURE) {
    throw damaged('a directory record is missing');
  }
  const nameLength = data.getUint16(at + 28, true);
  const extraLength = data.getUint16(at + 30, true);
  const commentLength = data.getUint16(at + 32, true);
  const next = at + CENTRAL_HEADER_SIZE + nameLength + extraLength + commentLength;
  if (next > limit) throw damaged('a directory record runs past the directory');

  const flags = data.getUint16(at + 8, true);
  const nameBytes = bytes.subarray(at + CENTRAL_HEADER_SIZE, at + CENTRAL_HEADER_SIZE + nameLength);
  const name = new TextDecoder(flags & ZIP_FLAG_UTF8_NAME ? 'utf-8' : 'latin1').decode(nameBytes);
  const entry: ZipDirectoryEntry = {
    name,
    nameBytes,
    flags,
    method: data.getUint16(at + 10, true),
    time: data.getUint16(at + 12, true),
    date: data.getUint16(at + 14, true),
    crc32: data.getUint32(at + 16, true),
    compressedSize: data.getUint32(at + 20, true),
    uncompressedSize: data.getUint32(at + 24, true),
    localHeaderOffset: data.getUint32(at + 42, true),
  };
  const diskStart = data.getUint16(at + 34, true);
  applyZip64Extra(entry, data, at + CENTRAL_HEADER_SIZE + nameLength, extraLength, diskStart);
  return { entry, next };
}

/** Fields saturated at their 32-bit maximum carry their real value in the 64-bit extra field, in this order. */
function applyZip64Extra(entry: ZipDirectoryEntry, data: DataView, at: number, length: number, diskStart: number): void {
  const wanted = (['uncompressedSize', 'compressedSize', 'localHeaderOffset'] as const).filter((key) => entry[key] === 0xffffffff);
  if (wanted.length === 0 && diskStart !== 0xffff) return;
  for (let field = at; field + 4 <= at + length; ) {
    const id = data.getUint16(field, true);
    const size = data.getUint16(field + 2, true);
    if (id === ZIP64_EXTRA_FIELD) {
      if (size < wanted.length * 8) break;
      wanted.forEach((key, i) => (entry[key] = uint64(data, field + 4 + i * 8)));
      return;
    }
    field += 4 + size;
  }
  throw damaged(`the part ${entry.name} lacks its 64-bit sizes`);
}

function uint64(data: DataView, at: number): number {
  const value = data.getBigUint64(at, true);
  if (value > BigInt(Number.MAX_SAFE_INTEGER)) throw damaged('a size is beyond any file');
  return Number(value);
}

function view(bytes: Uint8Array): DataView {
  return new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
}
