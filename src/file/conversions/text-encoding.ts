// The text of a text file from its bytes. UTF-8 is read as such, a byte-order mark left in the text as
// the host's text read leaves it; UTF-16 is known by its byte-order mark; anything else that is not
// UTF-8 is read as Windows-1252, the single-byte code page that Latin-1 files are read as too.

/** The encodings other than UTF-8 that a text file is read in, with the names the user is told. */
export const OTHER_ENCODINGS = {
  windows1252: 'Windows-1252 (Latin-1)',
  utf16le: 'UTF-16 little-endian',
  utf16be: 'UTF-16 big-endian',
} as const;

export type OtherEncoding = keyof typeof OTHER_ENCODINGS;

/** Decodes bytes of one encoding, as a TextDecoder does. */
export interface BytesDecoder {
  decode(bytes: Uint8Array): string;
}

/** What Windows-1252 puts at 0x80 to 0x9F, where Latin-1 has control characters; the rest is Latin-1. */
const WINDOWS_1252_HIGH =
  '\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F' +
  '\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178';

const latin1Decoder = new TextDecoder('windows-1252');

/**
 * Windows-1252. Some script engines decode it as Latin-1, which differs only at 0x80 to 0x9F: bytes
 * without those go to the engine's decoder, which is fastest and keeps one byte a character; others
 * go through the table.
 */
export const WINDOWS_1252: BytesDecoder = {
  decode(bytes) {
    if (!holdsWindowsOnlyBytes(bytes)) return latin1Decoder.decode(bytes);
    const pieces: string[] = [];
    for (let start = 0; start < bytes.length; start += 8192) {
      const chunk = bytes.subarray(start, start + 8192);
      const codes = new Uint16Array(chunk.length);
      for (let i = 0; i < chunk.length; i++) {
        const byte = chunk[i];
        codes[i] = byte >= 0x80 && byte < 0xa0 ? WINDOWS_1252_HIGH.charCodeAt(byte - 0x80) : byte;
      }
      pieces.push(String.fromCharCode.apply(null, codes as unknown as number[]));
    }
    return pieces.join('');
  },
};

function holdsWindowsOnlyBytes(bytes: Uint8Array): boolean {
  for (let i = 0; i < bytes.length; i++) if (bytes[i] >= 0x80 && bytes[i] < 0xa0) return true;
  return false;
}

const DECODERS: Readonly<Record<OtherEncoding, () => BytesDecoder>> = {
  windows1252: () => WINDOWS_1252,
  utf16le: () => new TextDecoder('utf-16le'),
  utf16be: () => new TextDecoder('utf-16be'),
};

export interface DecodedText {
  text: string;
  /** The encoding read where it is not UTF-8; null for UTF-8. */
  encoding: OtherEncoding | null;
}

export function decodeText(bytes: Uint8Array): DecodedText {
  const encoding = byteOrderEncoding(bytes);
  if (encoding) return { text: DECODERS[encoding]().decode(bytes), encoding };
  try {
    return { text: new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes), encoding: null };
  } catch {
    return { text: WINDOWS_1252.decode(bytes), encoding: 'windows1252' };
  }
}

/** UTF-16 by its byte-order mark, which the decoder then takes off. */
function byteOrderEncoding(bytes: Uint8Array): OtherEncoding | null {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return 'utf16le';
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return 'utf16be';
  return null;
}
