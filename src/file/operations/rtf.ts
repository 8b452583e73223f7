const HEX_ESCAPE_RUN = /(?:\\'[0-9a-fA-F]{2})+/g;
const UNICODE_ESCAPE = /\\u(-?[0-9]+) ?(?:\\'[0-9a-fA-F]{2}|[^\\{}\r\n])?/g;
const CONTROL_WORD = /\\[a-z]+-?[0-9]* ?/g;
const BRACES = /[{}]/g;
const STARRED_WORD = /\\\*?[a-z]+ ?/g;
const CODE_PAGE = /\\ansicpg([0-9]+)/;

/**
 * The text of an RTF file with its control words removed. Hexadecimal and
 * Unicode escapes are decoded (in the file's code page) rather than dropped,
 * so accented letters and symbols survive; everything else is stripped by
 * four plain replacements.
 */
export function stripRtf(rtf: string): string {
  const decoder = codePageDecoder(rtf);
  const pieces: string[] = [];
  let last = 0;
  for (const escape of findEscapes(rtf)) {
    pieces.push(stripControls(rtf.slice(last, escape.start)), escape.decode(decoder));
    last = escape.end;
  }
  pieces.push(stripControls(rtf.slice(last)));
  return pieces.join('');
}

function stripControls(text: string): string {
  return text.replace(CONTROL_WORD, '').replace(BRACES, '').replace(STARRED_WORD, '');
}

interface Escape {
  start: number;
  end: number;
  decode(decoder: TextDecoder): string;
}

/** Hexadecimal escape runs and Unicode escapes (with their fallback character), in text order. */
function findEscapes(rtf: string): Escape[] {
  const escapes: Escape[] = [];
  for (const match of rtf.matchAll(UNICODE_ESCAPE)) {
    const code = Number(match[1]);
    // Values above 32767 are written as negative numbers.
    const unit = code < 0 ? code + 65536 : code;
    escapes.push({ start: match.index, end: match.index + match[0].length, decode: () => String.fromCharCode(unit & 0xffff) });
  }
  for (const match of rtf.matchAll(HEX_ESCAPE_RUN)) {
    const start = match.index;
    if (escapes.some((e) => start >= e.start && start < e.end)) continue;
    const bytes = Uint8Array.from(match[0].split("\\'").slice(1), (hex) => parseInt(hex, 16));
    escapes.push({ start, end: start + match[0].length, decode: (decoder) => decoder.decode(bytes) });
  }
  return escapes.sort((a, b) => a.start - b.start);
}

function codePageDecoder(rtf: string): TextDecoder {
  const page = CODE_PAGE.exec(rtf)?.[1] ?? '1252';
  const label = page === '65001' ? 'utf-8' : page === '932' ? 'shift_jis' : page === '936' ? 'gbk' : page === '949' ? 'euc-kr' : page === '950' ? 'big5' : `windows-${page}`;
  try {
    return new TextDecoder(label);
  } catch {
    return new TextDecoder('windows-1252');
  }
}
