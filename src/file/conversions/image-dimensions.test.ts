import { describe, expect, test } from 'vitest';
import { readImageDimensions } from './image-dimensions';
import { bmpBytes, gifBytes, pngBytes } from '../testing/image-fixtures';

const jpeg = (...segments: number[][]) => new Uint8Array([0xff, 0xd8, ...segments.flat()]);
const app0 = [0xff, 0xe0, 0, 4, 0, 0];
const dht = [0xff, 0xc4, 0, 4, 0, 0];
const sof = (marker: number, w: number, h: number) => [0xff, marker, 0, 11, 8, h >> 8, h & 0xff, w >> 8, w & 0xff, 1, 1];

describe('readImageDimensions', () => {
  test.each<[string, Uint8Array, string, { width: number; height: number } | undefined]>([
    ['png', pngBytes(640, 480), 'png', { width: 640, height: 480 }],
    ['png too short', pngBytes(1, 1).slice(0, 23), 'png', undefined],
    ['png with a wrong signature', new Uint8Array(30), 'png', undefined],
    ['png beyond 31 bits', pngBytes(0x80000001, 2), 'png', { width: 0x80000001, height: 2 }],
    ['gif', gifBytes(300, 2), 'gif', { width: 300, height: 2 }],
    ['bmp bottom-up', bmpBytes(9, 4), 'bmp', { width: 9, height: 4 }],
    ['bmp top-down', bmpBytes(9, -4), 'bmp', { width: 9, height: 4 }],
    ['jpeg after an APP0 and a DHT', jpeg(app0, dht, sof(0xc0, 1920, 1080)), 'jpeg', { width: 1920, height: 1080 }],
    ['jpg progressive', jpeg(sof(0xc2, 5, 6)), 'jpg', { width: 5, height: 6 }],
    ['jpeg whose frame marker follows fill bytes', jpeg(app0, [0xff, 0xff], sof(0xc0, 7, 9)), 'jpeg', { width: 7, height: 9 }],
    ['jpeg whose DHT is not taken for a frame', jpeg(dht), 'jpeg', undefined],
    ['jpeg with a stray byte', jpeg([0x00, 0x01]), 'jpeg', undefined],
    ['jpeg cut inside the frame header', jpeg([0xff, 0xc0, 0, 11, 8]), 'jpeg', undefined],
    ['webp', new Uint8Array(40), 'webp', undefined],
  ])('%s', (_, bytes, type, size) => expect(readImageDimensions(bytes, type)).toEqual(size));
});
