// Judges a Word file's package by its directory before anything is unpacked,
// then unpacks it once, each part bounded by its declared size, into a plain
// uncompressed package for the reader library. The library's own unpacking runs
// to the end of whatever a part holds before it compares sizes, so it is handed
// no packed data at all.

import {
  crc32,
  entryDataRange,
  inflateRawInto,
  InflateError,
  layoutZip,
  readZipDirectory,
  ZIP_FLAGS_ENCRYPTED,
  ZIP_METHOD_DEFLATED,
  ZIP_METHOD_STORED,
  ZipFormatError,
  type ZipDirectory,
  type ZipDirectoryEntry,
} from './zip';
import { formatByteSize, wordFileProblem } from './word-file-problems';

/** Limits well above any real document (Word itself stops at 512 MB with pictures). */
export const WORD_PACKAGE_LIMITS = {
  expandedBytes: 512 * 1024 * 1024,
  parts: 10_000,
  /** Real parts pack at most some 20 to 1; DEFLATE bombs reach about 1,000 to 1. */
  expansionRatio: 100,
  /** Parts smaller than this may pack as tightly as they like. */
  ratioFloorBytes: 1024 * 1024,
} as const;

/** Stands in for a picture that was left out for its size. */
const PICTURE_LEFT_OUT = new TextEncoder().encode('QIRO Folira: picture left out for its size\n');
const PICTURE_LEFT_OUT_CRC = crc32(PICTURE_LEFT_OUT);

/** Whether a picture's bytes are the stand-in for one left out. */
export function isPictureLeftOut(bytes: Uint8Array): boolean {
  return bytes.length === PICTURE_LEFT_OUT.length && bytes.every((byte, i) => byte === PICTURE_LEFT_OUT[i]);
}

const CFB_SIGNATURE = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];

/** The XML parts are the document itself; any other part big enough is a picture or an object left out. */
const isXmlPart = (name: string) => /\.(xml|rels)$/i.test(name);

/**
 * The Word file's package, every part checked and unpacked into a plain one;
 * parts other than XML larger than `maxPictureBytes` hold a stand-in instead.
 * Refuses a file that is not a package, is damaged, encrypted, or would unpack
 * beyond the limits, with a message that says so.
 */
export async function guardWordPackage(bytes: Uint8Array, maxPictureBytes: number): Promise<Uint8Array> {
  if (bytes.length === 0) throw wordFileProblem.empty();
  if (CFB_SIGNATURE.every((byte, i) => bytes[i] === byte)) throw wordFileProblem.passwordProtected();

  const directory = readDirectory(bytes);
  const { entries } = directory;
  judgeDeclaredSizes(entries);

  const leftOut = entries.map((entry) => !isXmlPart(entry.name) && entry.uncompressedSize > maxPictureBytes);
  const plain = layoutZip(
    entries.map((entry, i) => {
      const size = leftOut[i] ? PICTURE_LEFT_OUT.length : entry.uncompressedSize;
      const crc = leftOut[i] ? PICTURE_LEFT_OUT_CRC : entry.crc32;
      return { ...entry, method: ZIP_METHOD_STORED, crc32: crc, packedSize: size, size };
    }),
  );
  for (const [i, entry] of entries.entries()) {
    if (leftOut[i]) plain.data[i].set(PICTURE_LEFT_OUT);
    else await unpackInto(entry, fromDirectory(bytes, directory, entry), plain.data[i]);
  }
  return plain.bytes;
}

function readDirectory(bytes: Uint8Array) {
  try {
    return readZipDirectory(bytes);
  } catch (error) {
    throw problemOfArchive(error);
  }
}

function fromDirectory(bytes: Uint8Array, directory: ZipDirectory, entry: ZipDirectoryEntry) {
  try {
    const { start, end } = entryDataRange(bytes, directory, entry);
    return bytes.subarray(start, end);
  } catch (error) {
    throw problemOfArchive(error);
  }
}

function problemOfArchive(error: unknown): Error {
  if (!(error instanceof ZipFormatError)) return wordFileProblem.damaged(String(error));
  if (error.fault === 'not-zip') return wordFileProblem.notWord();
  if (error.fault === 'truncated') return wordFileProblem.incomplete();
  return wordFileProblem.damaged(error.message);
}

function judgeDeclaredSizes(entries: readonly ZipDirectoryEntry[]): void {
  const limits = WORD_PACKAGE_LIMITS;
  if (entries.length > limits.parts) {
    throw wordFileProblem.unsafe(`it holds ${entries.length.toLocaleString('en-US')} parts, more than any real document`);
  }
  let total = 0;
  for (const entry of entries) {
    if (entry.flags & ZIP_FLAGS_ENCRYPTED) throw wordFileProblem.passwordProtected();
    if (entry.method !== ZIP_METHOD_STORED && entry.method !== ZIP_METHOD_DEFLATED) {
      throw wordFileProblem.damaged(`its part ${entry.name} is packed by an unknown method (${entry.method})`);
    }
    if (entry.method === ZIP_METHOD_STORED && entry.compressedSize !== entry.uncompressedSize) {
      throw wordFileProblem.damaged(`its part ${entry.name} declares two different sizes`);
    }
    total += entry.uncompressedSize;
    const ratio = entry.uncompressedSize / Math.max(entry.compressedSize, 1);
    if (entry.uncompressedSize > limits.ratioFloorBytes && ratio > limits.expansionRatio) {
      throw wordFileProblem.unsafe(
        `its part ${entry.name} would unpack to ${formatByteSize(entry.uncompressedSize)}, ` +
          `${Math.round(ratio).toLocaleString('en-US')} times its packed size, which no real document does`,
      );
    }
  }
  if (total > limits.expandedBytes) {
    throw wordFileProblem.unsafe(
      `its parts would unpack to ${formatByteSize(total)}, more than any real document (at most ${formatByteSize(limits.expandedBytes)})`,
    );
  }
}

async function unpackInto(entry: ZipDirectoryEntry, packed: Uint8Array, target: Uint8Array): Promise<void> {
  if (entry.method === ZIP_METHOD_STORED) target.set(packed);
  else await inflatePart(entry, packed, target);
  // A part changed since it was packed (a damaged disk or copy) unpacks without complaint otherwise.
  if (crc32(target) !== entry.crc32) {
    throw wordFileProblem.damaged(`its part ${entry.name} fails its checksum: its content changed after it was packed`);
  }
}

async function inflatePart(entry: ZipDirectoryEntry, packed: Uint8Array, target: Uint8Array): Promise<void> {
  try {
    await inflateRawInto(packed, target);
  } catch (error) {
    if (error instanceof InflateError && error.fault === 'overflow') {
      throw wordFileProblem.unsafe(`its part ${entry.name} unpacks to more than the size it declares`);
    }
    throw wordFileProblem.damaged(`its part ${entry.name} cannot be unpacked: ${error instanceof Error ? error.message : String(error)}`);
  }
}
