/// <reference types="node" />
import * as docx from 'docx';
import JSZip from 'jszip';
import { describe, expect, test } from 'vitest';
import {
  deflated,
  documentXml,
  hostileWordFiles,
  ordinaryParagraphs,
  paragraphXml,
  plainPng,
  stored,
  wordFileOfPictures,
  wordFileWithLargePicture,
  wordParts,
  zipArchive,
  type ArchivePart,
} from '../../../tests/fixtures/word-packages.mjs';
import { runsOfBytes } from '../../../tests/fixtures/pictures.mjs';
import { PAGE_HARD_BOUND, pageCost } from './bounds';
import { guardWordPackage, WORD_PACKAGE_LIMITS } from './docx-package-guard';
import { readDocx } from './docx-import';
import { MAX_IMAGE_BYTES } from './image-limit';
import { readZipDirectory } from './zip';
import { pngBytes } from '../testing/image-fixtures';
import { LARGE_WORK_TIMEOUT_MS } from '../../testing/timeouts';

const MiB = 1024 * 1024;
const words = (text: string) => deflated(documentXml(paragraphXml(text)));
const withFlags = (bytes: Buffer, flags: number) => {
  // Sets the flags of the first part in its local header and its directory record.
  const copy = Buffer.from(bytes);
  copy.writeUInt16LE(flags, 6);
  copy.writeUInt16LE(flags, copy.readUInt32LE(copy.length - 6) + 8);
  return copy;
};
const withMethod = (bytes: Buffer, method: number) => {
  const copy = Buffer.from(bytes);
  copy.writeUInt16LE(method, 8);
  copy.writeUInt16LE(method, copy.readUInt32LE(copy.length - 6) + 10);
  return copy;
};

describe('hostile Word files end in a plain message before anything large is unpacked', () => {
  test.each(hostileWordFiles().map((file) => [file.what, file] as const))('%s', { timeout: LARGE_WORK_TIMEOUT_MS }, async (_, file) => {
    await expect(readDocx(file.bytes)).rejects.toThrow(file.message);
  });

  const plain = zipArchive(wordParts({ document: words('hello') }));
  const cases: [string, Uint8Array, RegExp][] = [
    ['an empty file', new Uint8Array(0), /^This file is empty: it holds no Word document\.$/],
    ['a part encrypted inside the archive', withFlags(plain, 0x0801), /^This Word file is protected by a password/],
    ['a part packed by a method the reader lacks', withMethod(plain, 12), /^This Word file is damaged and cannot be opened\. \(its part \[Content_Types\]\.xml is packed by an unknown method \(12\)\)$/],
    [
      'a part whose packed data is not DEFLATE',
      zipArchive([...wordParts({ document: { ...words('x'), data: Buffer.from([0xff, 0xff, 0xff, 0xff]) } })]),
      /^This Word file is damaged and cannot be opened\. \(its part word\/document\.xml cannot be unpacked: /,
    ],
    [
      'a part holding less than it declares',
      zipArchive(wordParts({ document: { ...words('hello'), declaredSize: 100_000 } })),
      /^This Word file is damaged and cannot be opened\. \(its part word\/document\.xml cannot be unpacked: holds \d+ of the 100000 bytes it declares\)$/,
    ],
    [
      'a stored part declaring two sizes',
      zipArchive(wordParts({ document: { ...stored(documentXml('')), declaredSize: 5 } })),
      /declares two different sizes/,
    ],
    [
      'an archive of more parts than any document has',
      zipArchive(Array.from({ length: WORD_PACKAGE_LIMITS.parts + 1 }, (_, i) => ({ name: `p${i}`, ...stored('') }))),
      /^This Word file is damaged or unsafe: it holds 10,001 parts, more than any real document, so it was not opened\.$/,
    ],
    ['a ZIP archive without a main document part', zipArchive([{ name: 'hello.txt', ...stored('x') }]), /^This file is not a Word document \(\.docx\)\. \(Could not find main document part/],
    ['a main part that is not XML', zipArchive(wordParts({ document: stored('<w:document><w:body><w:p>') })), /^This Word file is damaged and cannot be opened\. \(.+\)$/],
  ];
  test.each(cases)('%s', async (_, bytes, message) => {
    await expect(readDocx(bytes)).rejects.toThrow(message);
  });

  test('a main part under another name is judged as text before the reader runs, whatever other relationships the package holds', async () => {
    const R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
    // The reader reads the attributes as written: it does not follow the relationship written with a lower-case `type`.
    const relationships =
      '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' +
      `<Relationship Id="rId0" type="${R}/officeDocument" Target="word/decoy.bin"/>` +
      `<Relationship Id="rId1" Type="${R}/officeDocument" Target="word/document.bin"/></Relationships>`;
    const parts = wordParts({ mainName: 'word/document.bin', document: deflated(documentXml(ordinaryParagraphs(10 * MiB, 11, 2))) });
    const bytes = zipArchive([
      ...parts.map((part) => (part.name === '_rels/.rels' ? { name: part.name, ...deflated(relationships) } : part)),
      { name: 'word/decoy.bin', ...deflated(documentXml(paragraphXml('decoy'))) },
    ]);
    await expect(guardWordPackage(bytes, MAX_IMAGE_BYTES)).rejects.toThrow(/^This Word file is too large to open: it holds [\d,]+ elements of Word XML, [\d,]+ paragraphs and [\d,]+ runs of text, more than Folira can hold open/);
  });

  test('parts that each pack plausibly but together unpack beyond 512 MB', { timeout: LARGE_WORK_TIMEOUT_MS }, async () => {
    const picture = deflated(runsOfBytes(20 * MiB));
    const pictures = Array.from({ length: 26 }, (_, i) => ({ id: `rId${i + 10}`, ...picture }));
    const bytes = zipArchive(wordParts({ document: words('many pictures'), pictures }));
    await expect(readDocx(bytes)).rejects.toThrow(
      /^This Word file is damaged or unsafe: its parts would unpack to 520\.0 MB, more than any real document \(at most 512\.0 MB\), so it was not opened\.$/,
    );
  });
});

describe('pictures larger than the image limit are left out, the rest opens', () => {
  test.each([
    ['exactly at the limit stays', MAX_IMAGE_BYTES, 0],
    ['one byte larger is left out and counted; the small one and the text stay', MAX_IMAGE_BYTES + 1, 1],
  ])('a picture %s', { timeout: LARGE_WORK_TIMEOUT_MS }, async (_, size, leftOut) => {
    const { html, leftOut: lost } = await readDocx(wordFileWithLargePicture(size));
    expect(lost).toEqual(leftOut ? { largePictures: leftOut } : null);
    const pictures = [...html.matchAll(/<img [^>]*alt="(\w+)"[^>]*>/g)].map((match) => match[1]);
    expect(pictures).toEqual(leftOut ? ['small'] : ['small', 'large']);
    expect(html).toMatch(/^<p>Before the pictures<\/p>.*<p>After the pictures<\/p>$/);
  });

  test('a large part that is no picture of the document is left out unnoticed', { timeout: LARGE_WORK_TIMEOUT_MS }, async () => {
    const extra: ArchivePart = { name: 'word/embeddings/oleObject1.bin', ...deflated(runsOfBytes(MAX_IMAGE_BYTES + 1)) };
    const { html, leftOut } = await readDocx(zipArchive([...wordParts({ document: words('with an object') }), extra]));
    expect([html, leftOut]).toEqual(['<p>with an object</p>', null]);
  });
});

/** How many pictures of this size the window holds. */
const picturesHeld = (width: number, height: number) =>
  Math.floor(PAGE_HARD_BOUND / pageCost({ pictureBytes: stored(plainPng(width, height)).data.length, picturePixels: width * height }));

describe('pictures beyond what the page can hold are left out and counted, the rest opens', () => {
  const pictureIds = (html: string) => [...html.matchAll(/<img [^>]*alt="(\w+)"[^>]*>/g)].map((match) => match[1]);

  test('pictures past what the window holds of picture bytes hold the stand-in', { timeout: LARGE_WORK_TIMEOUT_MS }, async () => {
    const picture = deflated(runsOfBytes(MAX_IMAGE_BYTES));
    const held = Math.floor(PAGE_HARD_BOUND / pageCost({ pictureBytes: picture.size }));
    const plain = await guardWordPackage(wordFileOfPictures(held + 1, () => picture), MAX_IMAGE_BYTES);
    const sizes = readZipDirectory(plain).entries.filter((entry) => entry.name.startsWith('word/media/')).map((entry) => entry.uncompressedSize);
    expect(sizes).toEqual([...Array.from({ length: held }, () => picture.size), 'QIRO Folira: picture left out for its size\n'.length]);
  });

  test.each([
    ['each larger than the pixels of one picture', 4, 10000, 6000, 4, []],
    ['together more than the window holds', picturesHeld(7000, 7000) + 1, 7000, 7000, 1, Array.from({ length: picturesHeld(7000, 7000) }, (_, i) => `rId${10 + i}`)],
  ])('pictures %s', { timeout: LARGE_WORK_TIMEOUT_MS }, async (_, count, width, height, leftOut, kept) => {
    const picture = stored(plainPng(width, height));
    expect(picture.data.length).toBeLessThan(MiB);
    const { html, leftOut: lost } = await readDocx(wordFileOfPictures(count, () => picture));
    expect([lost?.largePictures ?? 0, pictureIds(html)]).toEqual([leftOut, kept]);
  });
});

test('the reader gets every part unpacked, with names and checksums a strict reader accepts', async () => {
  const picture = new docx.ImageRun({ type: 'png', data: pngBytes(4, 4), transformation: { width: 4, height: 4 } });
  const original = await docx.Packer.pack(
    new docx.Document({ sections: [{ children: [new docx.Paragraph({ children: [new docx.TextRun('Grüße'), picture] })] }] }),
    'uint8array',
  );
  const plain = await guardWordPackage(original, MAX_IMAGE_BYTES);
  expect(readZipDirectory(plain).entries.map((entry) => entry.method)).toEqual(readZipDirectory(original).entries.map(() => 0));
  const before = await JSZip.loadAsync(original);
  const after = await JSZip.loadAsync(plain, { checkCRC32: true });
  const contents = async (zip: JSZip) =>
    Promise.all(Object.values(zip.files).map(async (file) => [file.name, file.dir, await file.async('base64')]));
  expect(await contents(after)).toEqual(await contents(before));
});
