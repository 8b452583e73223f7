// Keys typed while a large document opens: each lands in the new document, or is refused
// while the window says that it is opening. None goes into the document being replaced.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { answerFileDialog, findWindows, launchApp, pressKeyIn, xdotool } from './harness.mjs';
import { wordFileOfParagraphs } from '../fixtures/word-packages.mjs';

let app;

before(async () => {
  app = await launchApp();
});

after(async () => {
  await app?.close();
});

const run = (script, ...args) => app.driver.executeScript(script, ...args);

test('keys typed while a large Word file opens land in it or are refused while the window says it is opening', async () => {
  // Some 16,000 paragraphs of 60 words: an open of seconds, well within what the program opens.
  const path = join(app.profile.home, 'long letter.docx');
  writeFileSync(path, wordFileOfParagraphs(6, 60));
  await run(`window.__foliraEditor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'outgoing' }] }] });
    window.__foliraEditor.raw.view.focus();
    // Each key as the page sees it, and whether the window said then that a document was opening.
    window.__keys = [];
    document.addEventListener('keydown', (event) => window.__keys.push({ key: event.key,
      opening: document.querySelector('.status-bar__opening')?.textContent ?? null, line: !!document.querySelector('.opening-progress') }), true);`);
  const [main] = await findWindows('^Untitled', 15000);
  pressKeyIn(main, 'ctrl+o');
  await answerFileDialog('Open', path);

  // Digits, which the document has none of, until the open is over and a few more keys came after it.
  const typed = [];
  let after = 0;
  xdotool(['windowfocus', '--sync', main]);
  while (after < 10) {
    assert.ok(typed.length < 3000, 'the open did not end');
    const digit = String(typed.length % 10);
    xdotool(['key', digit]);
    typed.push(digit);
    if (typed.length % 5 === 0 && (await run("return !document.querySelector('.status-bar__opening')"))) after += 5;
  }
  const digitsSeen = "return window.__keys.filter((k) => /^[0-9]$/.test(k.key))";
  await app.driver.wait(async () => (await run(digitsSeen)).length === typed.length, 30000, 'not every key reached the page');
  const keys = await run(digitsSeen);
  const { text, session } = await run('return { text: window.__foliraEditor.getText(), session: window.__foliraApp.session() };');

  assert.deepEqual(keys.map((k) => k.key), typed, 'every key reached the page, in order');
  assert.equal(session.currentPath, path);
  assert.ok(text.includes('the letter') || text.includes('written'), 'the Word file is open');
  assert.ok(!text.includes('outgoing'), 'the outgoing document is gone');
  // Once the new document took input, every key after landed: what landed is the end of what was typed.
  const landed = text.replace(/[^0-9]/g, '');
  const refused = typed.slice(0, typed.length - landed.length);
  assert.equal(landed, typed.slice(refused.length).join(''));
  assert.ok(refused.length > 0 && landed.length > 0, `${refused.length} keys refused while opening, ${landed.length} landed after`);
  for (const [i, key] of keys.slice(0, refused.length).entries()) {
    // Before the page has the dialog's answer, it does not know the file's name yet.
    assert.match(key.opening ?? 'nothing', /^Opening( long letter\.docx)?\u2026$/, `refused key ${i} came while the window said so`);
    // A refused key draws the line over the page at once, if the open had not yet lasted long enough to.
    if (i > 0) assert.equal(key.line, true, `the line over the page shows at refused key ${i}`);
  }
  assert.equal(session.dirty, true, 'the keys that landed are unsaved changes of the new document');
});
