// Ordinary documents of book length opened in a fresh window each: a 300,000-word Word book written by pandoc
// (with the time pandoc takes to write the same book as a peer), a 10 MB hard-wrapped text and Markdown with a
// long log in a code block. Prints the seconds, the web process's peak and what the open ended in.
//
//   node bench/ordinary-documents.mjs
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { bookMarkdown, hardWrappedText, markdownWithLog, pandocWordFile } from '../tests/fixtures/ordinary-documents.mjs';
import { openInFreshWindow } from './fresh-window.mjs';

const MiB = 1024 * 1024;

/** The seconds pandoc takes to read the Word file and write it as Markdown, the reading side of the same work. */
function pandocSeconds(bytes) {
  const dir = mkdtempSync(join(tmpdir(), 'folira-pandoc-'));
  try {
    writeFileSync(join(dir, 'book.docx'), bytes);
    const started = performance.now();
    spawnSync('pandoc', ['-f', 'docx', '-t', 'html', '-o', join(dir, 'book.html'), join(dir, 'book.docx')]);
    return (performance.now() - started) / 1000;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

const book = pandocWordFile(bookMarkdown());
const documents = [
  ['a 300,000-word book written by pandoc, as Word', 'book.docx', book],
  ['a hard-wrapped text of 78,000 lines', 'book.txt', Buffer.from(hardWrappedText())],
  ['Markdown with a log of 12,600 lines in a code block', 'incident.md', Buffer.from(markdownWithLog())],
];
console.log('ordinary documents, each opened in a fresh window (WebKitGTK browser view; time to the drawn document, peak resident memory of the web process)');
for (const [what, name, bytes] of documents) {
  const { seconds, peak, outcome } = await openInFreshWindow(name, bytes);
  console.log(`  ${what} (${(bytes.length / MiB).toFixed(2)} MB): ${seconds.toFixed(2)} s, peak ${(peak / MiB).toFixed(0)} MiB: ${outcome.slice(0, 160)}`);
}
console.log(`  pandoc reading the same Word book: ${pandocSeconds(book).toFixed(2)} s`);
process.exit(0);
