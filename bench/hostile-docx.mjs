// Opening hostile and crafted files, and documents at the page's limits, each in a fresh window of the
// real browser view: `make bench` (or `node bench/hostile-docx.mjs NAME...` for the files of those names).
// Prints, for each, how long the open took, the web process's peak resident memory (from /proc), and, for
// a file that opened, how long keys typed at its end then took to be drawn. The documents at the limits are written as Word files by the program
// itself, then opened again: what it writes, it must open, and the Word reader is the costliest road.
import { craftedDocuments } from '../tests/fixtures/crafted-documents.mjs';
import { hostileWordFiles, ORDINARY_WORDS, wordFileWithLargePicture } from '../tests/fixtures/word-packages.mjs';
import { KEYS_TIMED, openInFreshWindow, writtenByTheProgram } from './fresh-window.mjs';

const MiB = 1024 * 1024;

const sentence = (n, seed) => Array.from({ length: n }, (_, i) => ORDINARY_WORDS[(seed * 7 + i * 13) % ORDINARY_WORDS.length]).join(' ');
const text = (value, marks) => ({ type: 'text', text: value, ...(marks ? { marks } : {}) });
const paragraph = (...content) => ({ type: 'paragraph', content });
const doc = (content) => ({ type: 'doc', content });
const tenRuns = (seed) => Array.from({ length: 10 }, (_, r) => text(`${sentence(2, seed + r)} `, r % 2 ? [{ type: 'bold' }] : undefined));

/** Documents near the budget, each of one kind of piece, shaped as real documents are: the page holds each, near its whole. */
const AT_THE_LIMITS = [
  ['70,000 paragraphs of ten words', () => doc(Array.from({ length: 70000 }, (_, i) => paragraph(text(sentence(10, i)))))],
  ['19,000 paragraphs of ten runs, every other bold', () => doc(Array.from({ length: 19000 }, (_, i) => paragraph(...tenRuns(i))))],
  ['a list of 50,000 items of three words', () => doc([{ type: 'bulletList', content: Array.from({ length: 50000 }, (_, i) => ({ type: 'listItem', content: [paragraph(text(sentence(3, i)))] })) }])],
  ['a table of 4,400 rows of 10 cells of three words', () => doc([{ type: 'table', content: Array.from({ length: 4400 }, (_, i) => ({ type: 'tableRow', content: Array.from({ length: 10 }, (_, c) => ({ type: 'tableCell', content: [paragraph(text(sentence(3, i + c)))] })) })) }])],
  ['3,500 paragraphs of 10,000 characters', () => doc(Array.from({ length: 3500 }, (_, i) => paragraph(text(`${sentence(1, i)} ${'x'.repeat(9990)}`))))],
];

const line = (what, bytes, { seconds, peak, outcome, key }) =>
  `  ${what} (${(bytes.length / MiB).toFixed(2)} MB on disk)\n    ${seconds.toFixed(2)} s, peak ${(peak / MiB).toFixed(0)} MiB${key === undefined ? '' : `, a key typed then ${key.first.toFixed(0)} ms, the slowest of ${KEYS_TIMED - 1} after it ${key.slowestAfter.toFixed(0)} ms`}: ${outcome.slice(0, 140)}`;

/** The files named on the command line, or all. */
const chosen = process.argv.slice(2);
const isChosen = (name) => chosen.length === 0 || chosen.includes(name);

console.log('hostile and crafted files, each opened in a fresh window (WebKitGTK browser view; time to the answer, peak resident memory of the web process)');
const files = [
  ...hostileWordFiles(),
  { name: 'album.docx', what: 'a 50 MB picture beside text and a small picture', bytes: wordFileWithLargePicture() },
  ...craftedDocuments(),
];
for (const file of files.filter((each) => isChosen(each.name))) console.log(line(file.what, file.bytes, await openInFreshWindow(file.name, file.bytes)));
if (chosen.length > 0) process.exit(0);

console.log('documents at the limits, as the own format and as the Word file the program writes of them, each opened in a fresh window');
for (const [what, make] of AT_THE_LIMITS) {
  const document = make();
  const own = Buffer.from(JSON.stringify({ v: 1, doc: document, meta: {} }));
  console.log(line(`${what}, own format`, own, await openInFreshWindow('at-the-limit.folira', own)));
  const word = await writtenByTheProgram(document, 'docx').catch((error) => console.log(`  ${what}: not written as Word: ${error.message}`));
  if (word) console.log(line(`${what}, Word`, word, await openInFreshWindow('at-the-limit.docx', word)));
}
process.exit(0);
