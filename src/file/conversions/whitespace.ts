// The 25 white-space characters used wherever the interface trims, splits or counts.
const WHITESPACE_CLASS =
  '\\t\\n\\u000B\\f\\r \\u00A0\\u1680\\u2000-\\u200A\\u2028\\u2029\\u202F\\u205F\\u3000\\uFEFF';

export const WHITESPACE_CHARS: readonly string[] = [
  '\t', '\n', '\u000B', '\f', '\r', ' ', '\u00A0', '\u1680',
  '\u2000', '\u2001', '\u2002', '\u2003', '\u2004', '\u2005', '\u2006', '\u2007', '\u2008', '\u2009', '\u200A',
  '\u2028', '\u2029', '\u202F', '\u205F', '\u3000', '\uFEFF',
];

const EDGES = new RegExp(`^[${WHITESPACE_CLASS}]+|[${WHITESPACE_CLASS}]+$`, 'g');
const RUNS = new RegExp(`[${WHITESPACE_CLASS}]+`);
const ANY = new RegExp(`[${WHITESPACE_CLASS}]`, 'g');

export function trimWhitespace(text: string): string {
  return text.replace(EDGES, '');
}

export function splitAtWhitespace(text: string): string[] {
  return text.split(RUNS);
}

export function removeWhitespace(text: string): string {
  return text.replace(ANY, '');
}
