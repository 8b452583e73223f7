import { describe, expect, it } from 'vitest';
import { useFakeHost } from '../testing/fake-host';
import { pngBytes } from '../testing/image-fixtures';
import { bytesToBase64 } from '../conversions/base64';
import { paddedPng } from '../../../tests/fixtures/pictures.mjs';
import { defaultImageExtension, readImageFileAsSource } from './image-files';
import { LARGE_WORK_TIMEOUT_MS } from '../../testing/timeouts';

describe('defaultImageExtension', () => {
  it.each([
    ['data:image/png;base64,AAAA', 'png'],
    ['data:image/jpeg;base64,AAAA', 'jpg'],
    ['data:image/JPEG;base64,AAAA', 'JPEG'],
    ['data:image/svg+xml;base64,AAAA', 'svg+xml'],
    ['data:image/x-icon;base64,AAAA', 'png'],
    ['data:text/plain,hi', 'png'],
    ['https://example.test/pictures/photo.webp', 'webp'],
    ['https://example.test/archive.tar.gzip', 'gzip'],
    ['https://example.test/photo.backup', 'png'],
    ['https://example.test/v1.2/photo', 'png'],
    ['https://example.test/PHOTO.JPG?size=2', 'jpg'],
    ['https://example.test/', 'png'],
    ['pictures/photo.gif', 'png'],
  ])('%s proposes .%s', (src, extension) => {
    expect(defaultImageExtension(src)).toBe(extension);
  });
});

describe('readImageFileAsSource', () => {
  const host = useFakeHost();

  it('reads a picture as a data URL named after its file', async () => {
    const picture = pngBytes(2, 3);
    host.on('read_image_file', () => Array.from(picture));
    await expect(readImageFileAsSource('C:\\Users\\me\\Photo.PNG')).resolves.toEqual({ src: `data:image/png;base64,${bytesToBase64(picture)}`, name: 'Photo.PNG' });
  });

  it.each([
    ['C:\\pictures\\notes.txt', 'Unsupported image format: .txt'],
    ['/home/Me/README', 'Unsupported image format: ./home/me/readme'],
  ])('refuses %s before reading it', async (path, message) => {
    await expect(readImageFileAsSource(path)).rejects.toThrow(message);
    expect(host.calls).toEqual([]);
  });

  it.each([
    [20 * 1024 * 1024, null],
    [20 * 1024 * 1024 + 1, 'Image is 20.0 MB \u2014 Folira can open images up to 20 MB.'],
  ])('a file of %d bytes: %s', { timeout: LARGE_WORK_TIMEOUT_MS }, async (size, message) => {
    const bytes = Array.from(paddedPng(size));
    host.on('read_image_file', () => bytes);
    const reading = readImageFileAsSource('big.png');
    if (message) await expect(reading).rejects.toThrow(message);
    else expect((await reading).src.startsWith('data:image/png;base64,iVBOR')).toBe(true);
  });

  it.each([
    ['more pixels than a document takes', pngBytes(20_000, 20_000), 'Image is 400.0 million pixels \u2014 Folira can open images up to 50 million pixels.'],
    ['a size that cannot be read', new Uint8Array([1, 2, 3]), "This image can't be shown: its kind or its size can't be read."],
  ])('refuses a picture of %s', async (_, bytes, message) => {
    host.on('read_image_file', () => Array.from(bytes));
    await expect(readImageFileAsSource('huge.png')).rejects.toThrow(message);
  });
});
