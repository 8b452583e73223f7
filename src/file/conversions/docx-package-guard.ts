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
import { addPageCounts, PAGE_HARD_BOUND, pageCost, tooDeepReason, tooLargeReason } from './bounds';
import { readWordParts, type ReadWordParts } from './docx-parts';
import { formatByteSize, wordFileProblem } from './word-file-problems';
import { countNotes, countWordXml, noteReferences, noWordXmlCounts, type WordXmlCounts } from './word-xml';

/**
 * Limits well above any real document (Word itself stops at 512 MB with pictures), and below what the
 * page can hold: the reader and the editor keep the text and each picture several times over while
 * a document opens. What the document itself may hold is the page's own bound (`PAGE_HARD_BOUND`).
 */
export const WORD_PACKAGE_LIMITS = {
  expandedBytes: 512 * 1024 * 1024,
  parts: 10_000,
  /** Real parts pack at most some 20 to 1; DEFLATE bombs reach about 1,000 to 1. XML packs as tightly as it repeats itself. */
  expansionRatio: 100,
  /** Parts smaller than this may each pack as tightly as they like; together they are judged as one. */
  ratioFloorBytes: 1024 * 1024,
  /** The XML the reader reads, unpacked: the text of a document at the page's limits, as this program writes it, and more. */
  textBytes: 96 * 1024 * 1024,
} as const;

/** Stands in for a picture that was left out for its size. */
const PICTURE_LEFT_OUT = new TextEncoder().encode('QIRO Folira: picture left out for its size\n');
const PICTURE_LEFT_OUT_CRC = crc32(PICTURE_LEFT_OUT);

/** Whether a picture's bytes are the stand-in for one left out. */
export function isPictureLeftOut(bytes: Uint8Array): boolean {
  return bytes.length === PICTURE_LEFT_OUT.length && bytes.every((byte, i) => byte === PICTURE_LEFT_OUT[i]);
}

const CFB_SIGNATURE = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];

/** Parts named as XML; the reader also reads the parts its relationships name, whatever their names. */
const hasXmlName = (name: string) => /\.(xml|rels)$/i.test(name);
const isRelationshipsPart = (name: string) => /\.rels$/i.test(name);

/**
 * The Word file's package, every part checked and unpacked into a plain one;
 * parts other than text larger than `maxPictureBytes` hold a stand-in instead.
 * Refuses a file that is not a package, is damaged, encrypted, or would unpack
 * beyond the limits, with a message that says so.
 */
export async function guardWordPackage(bytes: Uint8Array, maxPictureBytes: number): Promise<Uint8Array> {
  if (bytes.length === 0) throw wordFileProblem.empty();
  if (CFB_SIGNATURE.every((byte, i) => bytes[i] === byte)) throw wordFileProblem.passwordProtected();

  const directory = readDirectory(bytes);
  const { entries } = directory;
  judgeArchive(entries);
  judgeTextSize(entries, (entry) => hasXmlName(entry.name));

  // The relationships first: they name the parts the reader reads, whatever those are named.
  const unpacked = new Map<ZipDirectoryEntry, Uint8Array>();
  for (const entry of entries.filter((part) => isRelationshipsPart(part.name))) {
    const target = new Uint8Array(entry.uncompressedSize);
    await unpackInto(entry, fromDirectory(bytes, directory, entry), target);
    unpacked.set(entry, target);
  }
  const byName = new Map(entries.map((entry) => [entry.name, entry]));
  const decoder = new TextDecoder();
  const read = readWordParts({
    has: (name) => byName.has(name),
    text: (name) => {
      const part = byName.has(name) ? unpacked.get(byName.get(name)!) : undefined;
      return part ? decoder.decode(part) : '';
    },
  });
  const readByName = new Set([...read.mains, ...read.notes, ...read.others]);
  const isText = (entry: ZipDirectoryEntry) => hasXmlName(entry.name) || readByName.has(entry.name);
  judgeTextSize(entries, isText);
  judgeExpansion(entries.filter((entry) => !isText(entry)));

  const leftOut = picturesLeftOut(entries, isText, maxPictureBytes);
  const plain = layoutZip(
    entries.map((entry, i) => {
      const size = leftOut[i] ? PICTURE_LEFT_OUT.length : entry.uncompressedSize;
      const crc = leftOut[i] ? PICTURE_LEFT_OUT_CRC : entry.crc32;
      return { ...entry, method: ZIP_METHOD_STORED, crc32: crc, packedSize: size, size };
    }),
  );
  // The text first: a document too large to hold is refused before its pictures are unpacked.
  for (const [i, entry] of entries.entries()) {
    if (!isText(entry)) continue;
    const done = unpacked.get(entry);
    if (done) plain.data[i].set(done);
    else await unpackInto(entry, fromDirectory(bytes, directory, entry), plain.data[i]);
  }
  const indexByName = new Map(entries.map((entry, i) => [entry.name, i]));
  const textOf = (name: string) => {
    const i = indexByName.get(name);
    return i === undefined ? '' : decoder.decode(plain.data[i]);
  };
  // A part named as notes counts once for each reference to its notes, and once more where it may be the main part.
  const countedOnce = (name: string) => !read.notes.includes(name) || read.mains.includes(name);
  const onceParts = entries.filter((entry) => isText(entry) && countedOnce(entry.name)).map((entry) => entry.name);
  judgeText(onceParts, read, textOf);
  for (const [i, entry] of entries.entries()) {
    if (isText(entry)) continue;
    if (leftOut[i]) plain.data[i].set(PICTURE_LEFT_OUT);
    else await unpackInto(entry, fromDirectory(bytes, directory, entry), plain.data[i]);
  }
  return plain.bytes;
}

/**
 * Per part: a picture (or other part that is not text) left out for its own size, or for the pictures taken
 * before it; the document's media folder comes first, ahead of fonts and embedded objects. What the pictures
 * cost at each place they appear is judged as the reader takes them in.
 */
function picturesLeftOut(entries: readonly ZipDirectoryEntry[], isText: (entry: ZipDirectoryEntry) => boolean, maxPictureBytes: number): boolean[] {
  const leftOut = entries.map((entry) => !isText(entry) && entry.uncompressedSize > maxPictureBytes);
  const isMedia = (entry: ZipDirectoryEntry) => entry.name.startsWith('word/media/');
  const order = [...entries.keys()].sort((a, b) => Number(isMedia(entries[b])) - Number(isMedia(entries[a])));
  let taken = 0;
  for (const i of order) {
    if (isText(entries[i]) || leftOut[i]) continue;
    taken += entries[i].uncompressedSize;
    leftOut[i] = pageCost({ pictureBytes: taken }) > PAGE_HARD_BOUND;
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

/**
 * What the archive itself declares: its parts, how they are packed, and how much they unpack to together. A part
 * too large to be text that packs like a bomb is told as one first, whatever it is.
 */
function judgeArchive(entries: readonly ZipDirectoryEntry[]): void {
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
    if (entry.uncompressedSize > limits.textBytes && packsLikeABomb(entry)) throw bombProblem(entry);
    total += entry.uncompressedSize;
  }
  if (total > limits.expandedBytes) {
    throw wordFileProblem.unsafe(
      `its parts would unpack to ${formatByteSize(total)}, more than any real document (at most ${formatByteSize(limits.expandedBytes)})`,
    );
  }
}

const expansionOf = (entry: ZipDirectoryEntry) => entry.uncompressedSize / Math.max(entry.compressedSize, 1);

function packsLikeABomb(entry: ZipDirectoryEntry): boolean {
  return entry.uncompressedSize > WORD_PACKAGE_LIMITS.ratioFloorBytes && expansionOf(entry) > WORD_PACKAGE_LIMITS.expansionRatio;
}

function bombProblem(entry: ZipDirectoryEntry): Error {
  return wordFileProblem.unsafe(
    `its part ${entry.name} would unpack to ${formatByteSize(entry.uncompressedSize)}, ` +
      `${Math.round(expansionOf(entry)).toLocaleString('en-US')} times its packed size, which no real document does`,
  );
}

/**
 * The parts other than text, each and the small ones together, by how much they unpack for their packed size.
 * Text is judged by its size alone: XML packs as tightly as it repeats itself, and a document of many equal
 * rows or lines repeats itself a great deal.
 */
function judgeExpansion(entries: readonly ZipDirectoryEntry[]): void {
  const limits = WORD_PACKAGE_LIMITS;
  const small = { unpacked: 0, packed: 0 };
  for (const entry of entries) {
    if (packsLikeABomb(entry)) throw bombProblem(entry);
    if (entry.uncompressedSize <= limits.ratioFloorBytes) {
      small.unpacked += entry.uncompressedSize;
      small.packed += entry.compressedSize;
    }
  }
  const smallRatio = small.unpacked / Math.max(small.packed, 1);
  if (small.unpacked > limits.ratioFloorBytes && smallRatio > limits.expansionRatio) {
    throw wordFileProblem.unsafe(
      `its small parts would unpack to ${formatByteSize(small.unpacked)} together, ` +
        `${Math.round(smallRatio).toLocaleString('en-US')} times their packed size, which no real document does`,
    );
  }
}

/** The text parts' unpacked size: beyond the limit, a part packed like a bomb is told as one. */
function judgeTextSize(entries: readonly ZipDirectoryEntry[], isText: (entry: ZipDirectoryEntry) => boolean): void {
  const text = entries.filter(isText);
  const total = text.reduce((sum, entry) => sum + entry.uncompressedSize, 0);
  if (total <= WORD_PACKAGE_LIMITS.textBytes) return;
  const bomb = text.find(packsLikeABomb);
  if (bomb) throw bombProblem(bomb);
  throw wordFileProblem.tooLarge(
    `its text would unpack to ${formatByteSize(total)}, more than Folira can hold open (at most ${formatByteSize(WORD_PACKAGE_LIMITS.textBytes)})`,
  );
}

/**
 * What the XML the reader reads will cost the page: every part once, but each note once for every reference
 * to it, as the reader draws it. This program writes an empty paragraph after a table that ends a cell or
 * meets another, and an empty run into an empty cell: those are not counted, so what it writes it opens.
 */
function judgeText(onceParts: readonly string[], read: ReadWordParts, textOf: (name: string) => string): void {
  const total = noWordXmlCounts();
  const add = (counts: WordXmlCounts, times = 1) => {
    addPageCounts(total, counts, times);
    total.tables += counts.tables * times;
    total.tableDepth = Math.max(total.tableDepth, counts.tableDepth);
  };
  const references: Map<string, number>[] = [];
  for (const name of onceParts) {
    const text = textOf(name);
    add(countWordXml(text));
    if (read.mains.includes(name)) references.push(noteReferences(text));
  }
  const notes = new Map(read.notes.flatMap((name) => [...countNotes(textOf(name))]));
  for (const [key, times] of references.flatMap((main) => [...main])) {
    const note = notes.get(key);
    if (note) add(note, times);
  }
  total.paragraphs = Math.max(0, total.paragraphs - total.tables);
  total.runs = Math.max(0, total.runs - total.cells);
  const reason = tooDeepReason({ tables: total.tableDepth, lists: 0, blocks: 0 }) ?? tooLargeReason(total);
  if (reason) throw wordFileProblem.tooLarge(reason);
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
