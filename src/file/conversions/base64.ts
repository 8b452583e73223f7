const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const ALPHABET_CODES = Uint8Array.from(ALPHABET, (c) => c.charCodeAt(0));
const PAD = 61; // '='

/**
 * Standard Base64 with padding, by the platform where it can. Otherwise the output is built as ASCII bytes and decoded
 * once, so any byte count works without per-character strings or spreading
 * the input into call arguments.
 */
export function bytesToBase64(bytes: ArrayLike<number>): string {
  const native = (Uint8Array.prototype as { toBase64?: (this: Uint8Array) => string }).toBase64;
  if (native && bytes instanceof Uint8Array) return native.call(bytes);
  const length = bytes.length;
  const out = new Uint8Array(Math.ceil(length / 3) * 4);
  let o = 0;
  let i = 0;
  for (; i + 2 < length; i += 3) {
    const n = ((bytes[i] & 0xff) << 16) | ((bytes[i + 1] & 0xff) << 8) | (bytes[i + 2] & 0xff);
    out[o++] = ALPHABET_CODES[n >>> 18];
    out[o++] = ALPHABET_CODES[(n >>> 12) & 63];
    out[o++] = ALPHABET_CODES[(n >>> 6) & 63];
    out[o++] = ALPHABET_CODES[n & 63];
  }
  const rest = length - i;
  if (rest > 0) {
    const n = ((bytes[i] & 0xff) << 16) | (rest === 2 ? (bytes[i + 1] & 0xff) << 8 : 0);
    out[o++] = ALPHABET_CODES[n >>> 18];
    out[o++] = ALPHABET_CODES[(n >>> 12) & 63];
    out[o++] = rest === 2 ? ALPHABET_CODES[(n >>> 6) & 63] : PAD;
    out[o++] = PAD;
  }
  return new TextDecoder('latin1').decode(out);
}

type NativeBase64 = { fromBase64?: (text: string) => Uint8Array };

/**
 * Bytes of Base64 text; ASCII white space is ignored and padding is optional.
 * Text that is not Base64 throws the platform decoder's error. The platform's own
 * decoder, where it has one, is an order of magnitude faster than atob and a loop.
 */
export function base64ToBytes(text: string): Uint8Array {
  const native = (Uint8Array as unknown as NativeBase64).fromBase64;
  if (native) return native(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
