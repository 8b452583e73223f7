import { describe, expect, it } from 'vitest';
import { dataUrlBytes } from './data-url';

describe('dataUrlBytes', () => {
  const text = (bytes: Uint8Array) => new TextDecoder().decode(bytes);

  it('decodes Base64, any case of the mark, spaces and line breaks included', () => {
    expect([...dataUrlBytes('data:image/png;base64,AAEC/w==')]).toEqual([0, 1, 2, 255]);
    expect([...dataUrlBytes('data:image/png;BASE64,AAEC\n/w')]).toEqual([0, 1, 2, 255]);
  });

  it('gives the UTF-8 bytes of a picture written as text, escapes taken as bytes', () => {
    const svg = '<svg xmlns="http://www.w3.org/2000/svg"><text>Grüße ✓</text></svg>';
    expect(text(dataUrlBytes(`data:image/svg+xml;utf8,${svg}`))).toBe(svg);
    expect(text(dataUrlBytes(`data:image/svg+xml,${encodeURIComponent(svg)}`))).toBe(svg);
    expect([...dataUrlBytes('data:application/octet-stream,%00%ff%FE%zz')]).toEqual([0, 255, 254, 0x25, 0x7a, 0x7a]);
  });

  it('refuses an address without a comma', () => {
    expect(() => dataUrlBytes('data:image/png;base64')).toThrow('Malformed data URL');
  });
});
