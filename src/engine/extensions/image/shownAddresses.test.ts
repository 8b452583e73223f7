import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mountForTest, t } from '../../testing/mountForTest';
import { BLOB_FROM_LENGTH, holdShownAddress, releaseShownAddress } from './shownAddresses';

// jsdom has no blob addresses: count the ones made and let go.
const made: Blob[] = [];
const revoked: string[] = [];

beforeEach(() => {
  made.length = 0;
  revoked.length = 0;
  vi.stubGlobal('URL', Object.assign(class extends URL {}, {
    createObjectURL: (blob: Blob) => `blob:test/${made.push(blob)}`,
    revokeObjectURL: (address: string) => void revoked.push(address),
  }));
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

/** A large picture of its own for each test, as the addresses are shared across the page. */
const picture = (seed: number) => Uint8Array.from({ length: BLOB_FROM_LENGTH }, (_, i) => (i * seed) & 255);
const dataAddress = (bytes: Uint8Array) => `data:image/png;base64,${Buffer.from(bytes).toString('base64')}`;

const bytesOf = (blob: Blob) =>
  new Promise<Uint8Array>((resolve) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.readAsArrayBuffer(blob);
  });

describe('shown addresses', () => {
  it.each([
    ['a small data address', 'data:image/png;base64,AAAA'],
    ['a large data address that is not Base64', `data:image/svg+xml;utf8,<svg>${' '.repeat(BLOB_FROM_LENGTH)}</svg>`],
    ['a large data address with broken Base64', `data:image/png;base64,${'%'.repeat(BLOB_FROM_LENGTH)}`],
    ['a large web address', `https://example.com/${'a'.repeat(BLOB_FROM_LENGTH)}.png`],
  ])('draws %s as it is', (_name, src) => {
    expect(holdShownAddress(src)).toBe(src);
    releaseShownAddress(src);
    expect(made).toEqual([]);
  });

  it('draws a large Base64 picture from one blob of its bytes, shared while anyone holds it', async () => {
    vi.useFakeTimers();
    const bytes = picture(7);
    const large = dataAddress(bytes);
    const address = holdShownAddress(large);
    expect(address).toBe('blob:test/1');
    expect(holdShownAddress(large)).toBe(address);
    expect(made).toHaveLength(1);
    expect(made[0].type).toBe('image/png');
    vi.useRealTimers(); // jsdom's reader answers on a timer
    expect(await bytesOf(made[0])).toEqual(bytes);
    vi.useFakeTimers();
    releaseShownAddress(large);
    releaseShownAddress(large);
    // Taken up again before the task runs: the same blob stays.
    expect(holdShownAddress(large)).toBe(address);
    vi.runAllTimers();
    expect(revoked).toEqual([]);
    releaseShownAddress(large);
    vi.runAllTimers();
    expect(revoked).toEqual([address]);
    expect(holdShownAddress(large)).toBe('blob:test/2');
    releaseShownAddress(large);
    vi.runAllTimers();
  });

  it('draws a large picture in the editor from its blob, while the document keeps the data address', () => {
    vi.useFakeTimers();
    const large = dataAddress(picture(11));
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('a'), t.img({ src: large, alt: 'big' }))) });
    expect(editor.raw.view.dom.querySelector('img')!.getAttribute('src')).toBe('blob:test/1');
    expect(editor.getJSON().content![0].content![1].attrs!.src).toBe(large);
    expect(editor.getHTML()).toContain(`src="${large}"`);
    editor.raw.commands.setNodeSelection(2);
    editor.setImageSize(200, 100);
    vi.runAllTimers();
    expect([made.length, revoked]).toEqual([1, []]);
    editor.raw.commands.setNodeSelection(2);
    editor.raw.commands.deleteSelection();
    vi.runAllTimers();
    expect(revoked).toEqual(['blob:test/1']);
  });
});
