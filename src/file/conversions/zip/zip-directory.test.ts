/// <reference types="node" />
import { inflateRawSync } from 'node:zlib';
import JSZip from 'jszip';
import { describe, expect, test } from 'vitest';
import { deflated, deflatedRepeat, stored, zipArchive, type ArchivePart } from '../../../../tests/fixtures/word-packages.mjs';
import { entryDataRange, readZipDirectory, ZipFormatError, type ZipFault } from './zip-directory';

const PARTS: ArchivePart[] = [
  { name: 'word/document.xml', ...deflated('<w:document>'.repeat(50)) },
  { name: 'word/media/Bild ä.png', ...stored('not really a picture') },
  { name: 'empty.txt', ...deflated('') },
];

/** What a reader must see of each part: its name, sizes, checksum and unpacked content. */
function described(bytes: Uint8Array) {
  const directory = readZipDirectory(bytes);
  return directory.entries.map((entry) => {
    const { start, end } = entryDataRange(bytes, directory, entry);
    const packed = bytes.subarray(start, end);
    const content = entry.method === 0 ? Buffer.from(packed) : inflateRawSync(packed);
    const { name, method, compressedSize, uncompressedSize, crc32 } = entry;
    return { name, method, compressedSize, uncompressedSize, crc32, content: content.toString('utf8') };
  });
}

describe('reading the directory', () => {
  test('each part with its name, method, declared sizes, checksum and data', () => {
    expect(described(zipArchive(PARTS))).toEqual(
      PARTS.map((part) => ({
        name: part.name,
        method: part.stored ? 0 : 8,
        compressedSize: part.data.length,
        uncompressedSize: part.size,
        crc32: part.crc32,
        content: part.stored ? part.data.toString('utf8') : inflateRawSync(part.data).toString('utf8'),
      })),
    );
  });

  test('the 64-bit form of the same archive reads the same', () => {
    expect(described(zipArchive(PARTS, { zip64: true }))).toEqual(described(zipArchive(PARTS)));
  });

  test('an archive written by another library, with a comment after its directory', async () => {
    const zip = new JSZip().file('a.xml', '<a/>'.repeat(100), { compression: 'DEFLATE' }).file('b/c.bin', new Uint8Array([1, 2, 3]));
    const bytes = await zip.generateAsync({ type: 'uint8array', comment: 'written elsewhere' });
    expect(described(bytes).map(({ name, uncompressedSize, content }) => [name, uncompressedSize, content.length])).toEqual([
      ['a.xml', 400, 400],
      ['b/', 0, 0],
      ['b/c.bin', 3, 3],
    ]);
  });

  test('sizes are reported as declared, however large, without unpacking anything', () => {
    const bomb = deflatedRepeat({ piece: Buffer.alloc(1024 * 1024), times: 1024 });
    const [entry] = readZipDirectory(zipArchive([{ name: 'big', ...bomb }])).entries;
    expect([entry.uncompressedSize, entry.compressedSize]).toEqual([1024 ** 3, bomb.data.length]);
    const [lying] = readZipDirectory(zipArchive([{ name: 'liar', ...bomb, declaredSize: 10 }])).entries;
    expect(lying.uncompressedSize).toBe(10);
  });
});

describe('bytes that are no readable archive', () => {
  const archive = zipArchive(PARTS);
  const directoryOffset = archive.readUInt32LE(archive.length - 6);
  const patched = (at: number, write: (bytes: Buffer) => void) => {
    const bytes = Buffer.from(archive);
    write(bytes.subarray(at));
    return bytes;
  };
  const cases: [string, Uint8Array, ZipFault, RegExp?][] = [
    ['nothing at all', new Uint8Array(0), 'not-zip'],
    ['a picture', Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex'), 'not-zip'],
    ['text', Buffer.from('PK is how it starts, but this is text'.repeat(10)), 'not-zip'],
    ['the first half of an archive', archive.subarray(0, archive.length >> 1), 'truncated'],
    ['an archive whose directory is cut off', archive.subarray(0, archive.length - 30), 'truncated'],
    ['a directory claiming 60,000 entries', patched(archive.length - 14, (b) => (b.writeUInt16LE(60000, 0), b.writeUInt16LE(60000, 2))), 'damaged', /60000 entries/],
    ['a directory placed past its end record', patched(archive.length - 6, (b) => b.writeUInt32LE(archive.length, 0)), 'damaged'],
    ['a part whose data starts past the directory', patched(directoryOffset + 42, (b) => b.writeUInt32LE(directoryOffset, 0)), 'damaged', /word\/document\.xml/],
    ['an archive on several disks', patched(archive.length - 18, (b) => b.writeUInt16LE(1, 0)), 'damaged', /several disks/],
  ];
  test.each(cases)('%s', (_, bytes, fault, detail) => {
    let error: unknown;
    try {
      readZipDirectory(bytes);
    } catch (thrown) {
      error = thrown;
    }
    expect(error).toBeInstanceOf(ZipFormatError);
    expect((error as ZipFormatError).fault).toBe(fault);
    if (detail) expect((error as Error).message).toMatch(detail);
  });

  test('a part whose packed size runs past the data is caught when its data is asked for', () => {
    const bytes = patched(directoryOffset + 20, (b) => b.writeUInt32LE(directoryOffset, 0));
    const directory = readZipDirectory(bytes);
    expect(() => entryDataRange(bytes, directory, directory.entries[0])).toThrow(/runs past/);
  });
});
