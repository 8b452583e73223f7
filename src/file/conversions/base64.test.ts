/// <reference types="node" />
import { describe, expect, test } from 'vitest';
import { base64ToBytes, bytesToBase64 } from './base64';
import { LARGE_WORK_TIMEOUT_MS } from '../../testing/timeouts';

describe('bytesToBase64', () => {
  test.each([
    [[], ''],
    [[0x66], 'Zg=='],
    [[0x66, 0x6f], 'Zm8='],
    [[0x66, 0x6f, 0x6f], 'Zm9v'],
    [[0xff, 0xfe, 0xfd, 0x00], '//79AA=='],
  ])('%j -> %s', (bytes, text) => expect(bytesToBase64(bytes)).toBe(text));

  test('agrees with the platform encoder on every byte value and length remainder', () => {
    for (const length of [255, 256, 257, 1000]) {
      const bytes = Uint8Array.from({ length }, (_, i) => (i * 7 + length) & 0xff);
      expect(bytesToBase64(bytes)).toBe(Buffer.from(bytes).toString('base64'));
      expect(bytesToBase64(Array.from(bytes))).toBe(Buffer.from(bytes).toString('base64'));
    }
  });

  test('a 20 MB plain array of numbers encodes without overflowing the call stack', { timeout: LARGE_WORK_TIMEOUT_MS }, () => {
    const bytes = new Array<number>(20 * 1024 * 1024);
    for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 31) & 0xff;
    const text = bytesToBase64(bytes);
    expect(text === Buffer.from(Uint8Array.from(bytes)).toString('base64')).toBe(true);
  });
});

describe('base64ToBytes', () => {
  test.each([
    ['Zm9v', [0x66, 0x6f, 0x6f]],
    ['Zm8', [0x66, 0x6f]],
    ['Z m 9\nv', [0x66, 0x6f, 0x6f]],
  ])('%j', (text, bytes) => expect(Array.from(base64ToBytes(text))).toEqual(bytes));

  test('text that is not Base64 throws', () => {
    expect(() => base64ToBytes('@@@')).toThrow();
  });
});
