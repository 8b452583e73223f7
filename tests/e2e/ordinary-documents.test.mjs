// Ordinary documents of book length open in the real window with all their words: a Word book written by
// pandoc, a hard-wrapped text of 10 MB and Markdown with a long log in a code block. A document grown by
// pastes through the desktop clipboard and by pictures put in through Insert Image's real dialog takes what
// the window holds, says so before it takes more, and once saved opens again whole.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { bookMarkdown, bookWords, hardWrappedText, markdownWithLog, pandocWordFile, textWords } from '../fixtures/ordinary-documents.mjs';
import { plainPng } from '../fixtures/word-packages.mjs';
import { answerFileDialog, clickPageDialogButton, ensureDisplay, launchApp, shownPageDialog } from './harness.mjs';
import { peakResidentBytes, resetPeak, webProcessIds } from './process-memory.mjs';

const OPENED_MEMORY_BOUND = 1.5 * 1024 ** 3;
// A book of 300,000 words opens in some 20 s on a busy machine.
const OPEN_BOUND_MS = 180000;

/** A fresh window with its downloads folder and its web process. */
async function freshWindow() {
  const app = await launchApp();
  await app.driver.manage().setTimeouts({ script: OPEN_BOUND_MS });
  const folder = join(app.profile.home, 'Downloads');
  mkdirSync(folder);
  const [page] = webProcessIds(app.profile.home);
  return { app, folder, page, run: (script, ...args) => app.driver.executeScript(script, ...args) };
}

describe('ordinary documents open with all their words', () => {
  const book = bookMarkdown();
  const text = hardWrappedText();
  const log = markdownWithLog();
  const documents = [
    ['a 300,000-word book written by pandoc, as Word', 'book.docx', () => pandocWordFile(book), bookWords(book)],
    ['a hard-wrapped text of 78,000 lines and 10 MB', 'book.txt', () => Buffer.from(text), textWords(text)],
    ['Markdown with a log of 12,600 lines in a code block', 'incident.md', () => Buffer.from(log), textWords(log.replace(/^(#|```)/gm, ' '))],
  ];
  for (const [what, name, make, words] of documents) {
    test(what, { timeout: 2 * OPEN_BOUND_MS }, async () => {
      const fresh = await freshWindow();
      try {
        const path = join(fresh.folder, name);
        writeFileSync(path, make());
        resetPeak(fresh.page);
        await fresh.run('return window.__foliraApp.flows.handleOpenPath(arguments[0]).then(() => null);', path);
        assert.equal(await fresh.run("return document.querySelector('.error-banner span')?.textContent ?? null;"), null, 'no failure is shown');
        assert.equal(await shownPageDialog(fresh.app.driver), null, 'no notice is shown');
        assert.equal((await fresh.run('return window.__foliraApp.session();')).currentPath, path);
        const shown = await fresh.run('return window.__foliraEditor.getText().split(/\\s+/).filter(Boolean).length;');
        assert.equal(shown, words, 'every word is open');
        const peak = peakResidentBytes(fresh.page);
        assert.ok(peak < OPENED_MEMORY_BOUND, `the web process peaked at ${(peak / 1024 ** 2).toFixed(0)} MiB`);
      } finally {
        await fresh.app.close();
      }
    });
  }
});

describe('a document grown in the window opens again whole', () => {
  let fresh;
  let clipboard;
  before(async () => {
    fresh = await freshWindow();
  });
  after(async () => {
    clipboard?.kill();
    await fresh?.app.close();
  });

  const driver = () => fresh.app.driver;
  const dialogShown = () => shownPageDialog(driver());
  const counts = () => fresh.run(`const doc = window.__foliraEditor.raw.state.doc; let images = 0;
    doc.descendants((node) => { if (node.type.name === 'image') images += 1; });
    return { blocks: doc.childCount, images };`);

  /** Puts `text` on the desktop clipboard, served by a clipboard program of this test's own. */
  async function putOnClipboard(text) {
    clipboard?.kill();
    clipboard = spawn('xclip', ['-quiet', '-selection', 'clipboard', '-t', 'UTF8_STRING', '-i'], {
      env: { ...process.env, DISPLAY: await ensureDisplay() },
      stdio: ['pipe', 'ignore', 'ignore'],
    });
    clipboard.stdin.end(text);
  }

  /** A key pressed with Ctrl in the editor, as a user presses it. */
  async function pressCtrl(key) {
    await fresh.run('window.__foliraEditor.raw.view.focus();');
    await driver().actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL).perform();
  }

  /** Waits until `done` holds, or a page dialog shows; answers the dialog's title and message, or null. */
  async function outcome(done) {
    let dialog = null;
    await driver().wait(async () => (dialog = await dialogShown()) !== null || (await done()), OPEN_BOUND_MS, 'nothing came of it');
    if (dialog) await clickPageDialogButton(driver(), 'OK');
    return dialog;
  }

  test('pastes and pictures go in until the window says it holds no more, and the saved file reopens with each of them', { timeout: 20 * OPEN_BOUND_MS }, async () => {
    await (await driver().findElement(By.css('.editor-host .ProseMirror'))).click();
    const lines = Array.from({ length: 30000 }, (_, i) => `Line ${i} of the pasted minutes of a long meeting`).join('\n');
    await putOnClipboard(lines);
    let refusal = null;
    for (let paste = 0; paste < 6 && !refusal; paste++) {
      const before = (await counts()).blocks;
      await pressCtrl('v');
      refusal = await outcome(async () => (await counts()).blocks >= before + 29999);
    }
    assert.equal(refusal?.title, 'Cannot paste', 'a paste the window cannot take is refused');
    assert.match(refusal.message, /^This content is too large to paste: together with the document it would hold /);
    const pasted = await counts();
    assert.ok(pasted.blocks >= 30000, `${pasted.blocks} blocks went in`);

    // Pictures of a phone camera's pixels, put in through the menu and the real file dialog.
    const photo = join(fresh.folder, 'photo.png');
    writeFileSync(photo, plainPng(4000, 3000));
    await fresh.run('window.__foliraEditor.raw.commands.focus("end");');
    refusal = null;
    for (let picture = 0; picture < 20 && !refusal; picture++) {
      const before = (await counts()).images;
      await driver().findElement(By.xpath("//button[contains(@class,'menu-item__button')][normalize-space()='Insert']")).click();
      await driver().findElement(By.xpath("//*[contains(@class,'menu-dropdown__item')][normalize-space()='Image...' or ./*[1][normalize-space()='Image...']]")).click();
      await answerFileDialog('Open', photo);
      refusal = await outcome(async () => (await counts()).images > before);
    }
    assert.equal(refusal?.title, 'Cannot add this', 'a picture the window cannot take is refused');
    const grown = await counts();
    assert.ok(grown.images >= 1, `${grown.images} pictures went in`);

    const saved = join(fresh.folder, 'minutes.folira');
    await pressCtrl('s');
    await answerFileDialog('Save As', saved);
    await driver().wait(async () => (await fresh.run('return window.__foliraApp.session();')).currentPath === saved, OPEN_BOUND_MS, 'the document was saved');
    await fresh.run("window.__foliraEditor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph' }] });");

    await pressCtrl('o');
    await answerFileDialog('Open', saved);
    assert.equal(await outcome(async () => (await counts()).blocks === grown.blocks), null, 'it opens with no notice');
    assert.deepEqual(await counts(), grown, 'every paragraph and picture is open again');
  });
});
