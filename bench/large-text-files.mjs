// Large text files (RTF and plain text), each opened in a fresh window of the real browser view:
// `make bench`. Prints, for each, the seconds to the answer, the web process's peak resident memory
// and that peak for each character of the file's text: the text readers go through the bytes once
// and hold about what the text they give costs. A file of more text than the page holds ends in a
// refusal, within those bounds.
import { ORDINARY_WORDS } from '../tests/fixtures/word-packages.mjs';
import { openInFreshWindow } from './fresh-window.mjs';

const MiB = 1024 * 1024;

/**
 * About `size` bytes of paragraphs of 60 words, as RTF (`\par` after each) or as plain text (a blank line
 * after each) in Windows-1252; `accented` adds two words with accents, written as RTF escapes or single bytes.
 */
function largeTextFile(size, kind, accented) {
  const words = Array.from({ length: 60 }, (_, i) => ORDINARY_WORDS[(i * 13) % ORDINARY_WORDS.length]).join(' ');
  const accents = kind === 'rtf' ? " caf\\'e9 na\\'efve" : ' caf\xe9 na\xefve';
  const text = accented ? `${words}${accents}` : words;
  const paragraph = Buffer.from(kind === 'rtf' ? `\\pard ${text}\\par\r\n` : `${text}\r\n\r\n`, 'latin1');
  const [start, end] = kind === 'rtf' ? [Buffer.from('{\\rtf1\\ansi\\ansicpg1252 '), Buffer.from('}')] : [Buffer.alloc(0), Buffer.alloc(0)];
  const count = Math.floor((size - start.length - end.length) / paragraph.length);
  const bytes = Buffer.alloc(start.length + count * paragraph.length + end.length);
  start.copy(bytes, 0);
  for (let i = 0; i < count; i++) paragraph.copy(bytes, start.length + i * paragraph.length);
  end.copy(bytes, bytes.length - end.length);
  const characters = count * ((accented ? words.length + ' café naïve'.length : words.length) + 2);
  return { bytes, characters };
}

const FILES = [
  ['an RTF file of 400 MB of plain text', 'novel.rtf', () => largeTextFile(400 * MiB, 'rtf', false)],
  ['an RTF file of 10 MB of text with accents', 'story.rtf', () => largeTextFile(10 * MiB, 'rtf', true)],
  ['a Windows-1252 text file of 10 MB', 'story.txt', () => largeTextFile(10 * MiB, 'txt', true)],
];

console.log('large text files, each opened in a fresh window (WebKitGTK browser view; time to the answer, peak resident memory of the web process)');
for (const [what, name, make] of FILES) {
  const { bytes, characters } = make();
  const { seconds, peak, outcome } = await openInFreshWindow(name, bytes);
  console.log(`  ${what} (${(bytes.length / MiB).toFixed(1)} MB on disk, ${(characters / 1e6).toFixed(1)} million characters of text)`);
  console.log(`    ${seconds.toFixed(2)} s, peak ${(peak / MiB).toFixed(0)} MiB, ${(peak / characters).toFixed(2)} bytes per character: ${outcome.slice(0, 140)}`);
}
process.exit(0);
