// The bytes a data URL stands for, read as the browser reads it.
import { base64ToBytes } from './base64';

const HEX_DIGIT = /^[0-9a-f]{2}$/i;
const PERCENT = 0x25;

/**
 * Percent-decoding over the UTF-8 form of the text, as the browser reads a data URL:
 * characters outside ASCII stay their UTF-8 bytes and each escape gives its byte.
 */
function percentDecodeToBytes(text: string): Uint8Array {
  const encoded = new TextEncoder().encode(text);
  const out = new Uint8Array(encoded.length);
  // Base64, as nearly every picture is written, holds no escapes.
  if (!text.includes('%')) {
    out.set(encoded);
    return out;
  }
  let o = 0;
  for (let i = 0; i < encoded.length; i++) {
    const hex = encoded[i] === PERCENT ? String.fromCharCode(encoded[i + 1] ?? 0, encoded[i + 2] ?? 0) : '';
    if (hex && HEX_DIGIT.test(hex)) {
      out[o++] = parseInt(hex, 16);
      i += 2;
    } else {
      out[o++] = encoded[i];
    }
  }
  return out.subarray(0, o);
}

/** Whether the header's media type closes with the Base64 mark (";base64", any case, spaces allowed). */
function isBase64Header(header: string): boolean {
  return /;\s*base64$/i.test(header.replace(/ +$/, ''));
}

/**
 * The exact bytes a data URL stands for, Base64 or not: a picture saved from the
 * document is the picture the page shows.
 */
export function dataUrlBytes(src: string): Uint8Array {
  const comma = src.indexOf(',');
  if (comma < 0) throw new Error('Malformed data URL');
  const header = src.slice('data:'.length, comma);
  const body = percentDecodeToBytes(src.slice(comma + 1));
  if (!isBase64Header(header)) return body;
  return base64ToBytes(new TextDecoder('latin1').decode(body));
}
