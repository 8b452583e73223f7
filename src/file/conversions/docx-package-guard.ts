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

/**
 * Limits well above any real document (Word itself stops at 512 MB with pictures), and below what the
 * page can hold: the reader and the editor keep the text and each picture several times over while
 * a document opens.
 */
export const WORD_PACKAGE_LIMITS = {
  expandedBytes: 512 * 1024 * 1024,
  parts: 10_000,
  /** Real parts pack at most some 20 to 1; DEFLATE bombs reach about 1,000 to 1. */
  expansionRatio: 100,
  /** Parts smaller than this may each pack as tightly as they like; together they are judged as one. */
  ratioFloorBytes: 1024 * 1024,
  /** The XML parts unpacked: the text of a thousand pages and more. */
  textBytes: 24 * 1024 * 1024,
  /** Paragraphs and runs of text in all the XML parts: each costs the page kilobytes, however short. */
  paragraphs: 30_000,
  runs: 300_000,
  /** Pictures taken in, in all; the ones beyond are left out as if too large. */
  pictureBytes: 40 * 1024 * 1024,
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

  const leftOut = picturesLeftOut(entries, maxPictureBytes);
  const plain = layoutZip(
    entries.map((entry, i) => {
      const size = leftOut[i] ? PICTURE_LEFT_OUT.length : entry.uncompressedSize;
      const crc = leftOut[i] ? PICTURE_LEFT_OUT_CRC : entry.crc32;
      return { ...entry, method: ZIP_METHOD_STORED, crc32: crc, packedSize: size, size };
    }),
  );
  // The text first: a document too large to hold is refused before its pictures are unpacked.
  const xmlParts = [...entries.keys()].filter((i) => isXmlPart(entries[i].name));
  for (const i of xmlParts) await unpackInto(entries[i], fromDirectory(bytes, directory, entries[i]), plain.data[i]);
  judgeText(xmlParts.map((i) => plain.data[i]));
  for (const [i, entry] of entries.entries()) {
    if (isXmlPart(entry.name)) continue;
    if (leftOut[i]) plain.data[i].set(PICTURE_LEFT_OUT);
    else await unpackInto(entry, fromDirectory(bytes, directory, entry), plain.data[i]);
  }
  return plain.bytes;
}

/**
 * Per part: a picture (or other part that is not XML) left out for its own size, or for the pictures taken
 * before it; the document's media folder comes first, ahead of fonts and embedded objects.
 */
function picturesLeftOut(entries: readonly ZipDirectoryEntry[], maxPictureBytes: number): boolean[] {
  const leftOut = entries.map((entry) => !isXmlPart(entry.name) && entry.uncompressedSize > maxPictureBytes);
  const isMedia = (entry: ZipDirectoryEntry) => entry.name.startsWith('word/media/');
  const order = [...entries.keys()].sort((a, b) => Number(isMedia(entries[b])) - Number(isMedia(entries[a])));
  let taken = 0;
  for (const i of order) {
    if (isXmlPart(entries[i].name) || leftOut[i]) continue;
    taken += entries[i].uncompressedSize;
    leftOut[i] = taken > WORD_PACKAGE_LIMITS.pictureBytes;
    if (leftOut[i]) taken -= entries[i].uncompressedSize;
  }
  return leftOut;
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
  let text = 0;
  const small = { unpacked: 0, packed: 0 };
  for (const entry of entries) {
    if (entry.flags & ZIP_FLAGS_ENCRYPTED) throw wordFileProblem.passwordProtected();
    if (entry.method !== ZIP_METHOD_STORED && entry.method !== ZIP_METHOD_DEFLATED) {
      throw wordFileProblem.damaged(`its part ${entry.name} is packed by an unknown method (${entry.method})`);
    }
    if (entry.method === ZIP_METHOD_STORED && entry.compressedSize !== entry.uncompressedSize) {
      throw wordFileProblem.damaged(`its part ${entry.name} declares two different sizes`);
    }
    total += entry.uncompressedSize;
    if (isXmlPart(entry.name)) text += entry.uncompressedSize;
    if (entry.uncompressedSize <= limits.ratioFloorBytes) {
      small.unpacked += entry.uncompressedSize;
      small.packed += entry.compressedSize;
    }
    const ratio = entry.uncompressedSize / Math.max(entry.compressedSize, 1);
    if (entry.uncompressedSize > limits.ratioFloorBytes && ratio > limits.expansionRatio) {
      throw wordFileProblem.unsafe(
        `its part ${entry.name} would unpack to ${formatByteSize(entry.uncompressedSize)}, ` +
          `${Math.round(ratio).toLocaleString('en-US')} times its packed size, which no real document does`,
      );
    }
  }
  const smallRatio = small.unpacked / Math.max(small.packed, 1);
  if (small.unpacked > limits.ratioFloorBytes && smallRatio > limits.expansionRatio) {
    throw wordFileProblem.unsafe(
      `its small parts would unpack to ${formatByteSize(small.unpacked)} together, ` +
        `${Math.round(smallRatio).toLocaleString('en-US')} times their packed size, which no real document does`,
    );
  }
  if (total > limits.expandedBytes) {
    throw wordFileProblem.unsafe(
      `its parts would unpack to ${formatByteSize(total)}, more than any real document (at most ${formatByteSize(limits.expandedBytes)})`,
    );
  }
  if (text > limits.textBytes) {
    throw wordFileProblem.tooLarge(
      `its text would unpack to ${formatByteSize(text)}, more than Folira can hold open (at most ${formatByteSize(limits.textBytes)})`,
    );
  }
}

const LESS_THAN = 0x3c;
const COLON = 0x3a;
const isNameByte = (byte: number) =>
  (byte >= 0x61 && byte <= 0x7a) || (byte >= 0x41 && byte <= 0x5a) || (byte >= 0x30 && byte <= 0x39) || byte === 0x5f || byte === 0x2d || byte === 0x2e;

/**
 * The paragraphs and runs of XML: its elements named `p` and `r` under any namespace prefix. Each becomes a
 * block or a piece of text the page holds several times over, whatever few bytes it takes in the file.
 */
export function countParagraphsAndRuns(xml: Uint8Array): { paragraphs: number; runs: number } {
  let paragraphs = 0;
  let runs = 0;
  for (let at = xml.indexOf(LESS_THAN); at >= 0; at = xml.indexOf(LESS_THAN, at + 1)) {
    let name = at + 1;
    let end = name;
    while (end < xml.length && isNameByte(xml[end])) end++;
    if (xml[end] === COLON) {
      name = end + 1;
      end = name;
      while (end < xml.length && isNameByte(xml[end])) end++;
    }
    if (end !== name + 1 || end >= xml.length || isNameByte(xml[end])) continue;
    if (xml[name] === 0x70) paragraphs++;
    else if (xml[name] === 0x72) runs++;
  }
  return { paragraphs, runs };
}

function judgeText(parts: readonly Uint8Array[]): void {
  const limits = WORD_PACKAGE_LIMITS;
  let paragraphs = 0;
  let runs = 0;
  for (const part of parts) {
    const counted = countParagraphsAndRuns(part);
    paragraphs += counted.paragraphs;
    runs += counted.runs;
  }
  const count = (n: number) => n.toLocaleString('en-US');
  if (paragraphs > limits.paragraphs) {
    throw wordFileProblem.tooLarge(`it holds ${count(paragraphs)} paragraphs, more than Folira can hold open (at most ${count(limits.paragraphs)})`);
  }
  if (runs > limits.runs) {
    throw wordFileProblem.tooLarge(`it holds ${count(runs)} runs of text, more than Folira can hold open (at most ${count(limits.runs)})`);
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
