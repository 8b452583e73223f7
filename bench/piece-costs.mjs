// What each kind of piece of a document costs the web process, measured in the real window: documents of
// many pieces of one kind each, opened in a fresh window as the own format and as the Word file the program
// writes of them. Prints, per piece, the growth of the web process at its peak during the open and once the
// open has drawn, beyond an empty document's. The costs the limits judge with (bounds/costs.ts) come from here.
//
//   node bench/piece-costs.mjs
import { ORDINARY_WORDS } from '../tests/fixtures/word-packages.mjs';
import { openInFreshWindow, writtenByTheProgram } from './fresh-window.mjs';

const PIXEL_PNG = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';

const word = (seed) => ORDINARY_WORDS[seed % ORDINARY_WORDS.length];
/** About 20 characters of words. */
const words = (seed) => `${word(seed)} ${word(seed + 3)} ${word(seed + 7)} ${word(seed + 11)}`.slice(0, 20).padEnd(20, '.');
const text = (value, marks) => ({ type: 'text', text: value, ...(marks ? { marks } : {}) });
const paragraph = (...content) => ({ type: 'paragraph', content });
const doc = (content) => ({ type: 'doc', content });
const times = (n, make) => Array.from({ length: n }, (_, i) => make(i));

/** Each document with the kind of piece it is made of and how many it holds; its other pieces are told in its name. */
const DOCUMENTS = [
  ['one short paragraph', () => doc([paragraph(text('x'))]), null, 0],
  ['20,000 paragraphs of 20 characters', () => doc(times(20000, (i) => paragraph(text(words(i))))), 'paragraph of 20 characters', 20000],
  ['2,000 paragraphs of 10 runs of 2 characters, every other bold', () => doc(times(2000, (i) => paragraph(...times(10, (r) => text(word(i + r).slice(0, 2), r % 2 ? [{ type: 'bold' }] : undefined))))), 'run of 2 characters, beside a tenth of a paragraph', 20000],
  ['100 paragraphs of 100,000 characters', () => doc(times(100, (i) => paragraph(text(`${words(i)} `.repeat(5000))))), 'character', 10_500_000],
  ['a list of 15,000 items of 20 characters', () => doc([{ type: 'bulletList', content: times(15000, (i) => ({ type: 'listItem', content: [paragraph(text(words(i)))] })) }]), 'list item with its paragraph of 20 characters', 15000],
  ['a table of 1,500 rows of 10 cells of 20 characters', () => doc([{ type: 'table', content: times(1500, (r) => ({ type: 'tableRow', content: times(10, (c) => ({ type: 'tableCell', content: [paragraph(text(words(r + c)))] })) })) }]), 'cell with its paragraph of 20 characters', 15000],
  ['5,000 paragraphs of a picture of one pixel', () => doc(times(5000, () => paragraph({ type: 'image', attrs: { src: `data:image/png;base64,${PIXEL_PNG}` } }))), 'paragraph of a picture', 5000],
];

const MiB = 1024 * 1024;
const mb = (bytes) => `${(bytes / MiB).toFixed(0)} MiB`;

console.log('piece costs: each document opened in a fresh window (WebKitGTK browser view); growth of the web process over its memory before the open');
const base = {};
for (const [what, make, piece, count] of DOCUMENTS) {
  const document = make();
  const own = Buffer.from(JSON.stringify({ v: 1, doc: document, meta: {} }));
  const roads = { 'own format': await openInFreshWindow('pieces.folira', own) };
  const wordFile = await writtenByTheProgram(document, 'docx').catch((error) => console.log(`  ${what}: not written as Word: ${error.message}`));
  if (wordFile) roads.Word = await openInFreshWindow('pieces.docx', wordFile);
  console.log(`  ${what}`);
  for (const [road, { seconds, before, peak, after, outcome }] of Object.entries(roads)) {
    const growth = { peak: peak - before, held: after - before };
    base[road] ??= growth;
    const each = (bytes) => (count ? `, ${(bytes / count).toFixed(1)} bytes a ${piece}` : '');
    console.log(
      `    ${road}: ${seconds.toFixed(2)} s, peak +${mb(growth.peak)}${each(growth.peak - base[road].peak)}, held +${mb(growth.held)}${each(growth.held - base[road].held)} (${outcome.slice(0, 100)})`,
    );
  }
}
process.exit(0);
