// Hostile and broken Word files opened by path in the real window: each ends in
// a plain message, the open document stays, and the browser view's memory stays
// bounded; a Word file with a picture above the image limit opens without it.
// Files of every format crafted to cost the page what no real document does open
// through the window's own open flow, each in a fresh window: each is refused, or
// opens within bounds, and the window takes typing afterwards.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { craftedDocuments } from '../fixtures/crafted-documents.mjs';
import { paddedPng } from '../fixtures/pictures.mjs';
import { deflated, hostileWordFiles, plainPng, stored, wordFileOfPictures, wordFileWithLargePicture } from '../fixtures/word-packages.mjs';
import { clickPageDialogButton, launchApp, shownPageDialog, waitForPageDialog } from './harness.mjs';
import { peakResidentBytes, resetPeak, webProcessIds } from './process-memory.mjs';

// What a refused file may take: far above what any of these files needs now, far below the gigabytes they took before.
const MEMORY_BOUND = 1024 ** 3;
// What a file that opens may take, at the page's limits.
const OPENED_MEMORY_BOUND = 1.5 * 1024 ** 3;
// An open that runs this long has unpacked what it should not have.
const OPEN_BOUND_MS = 30000;
// Typed after an open, key by key: sixteen keys.
const TYPED = 'Z typed after it';

const OPEN_DOCUMENT = {
  type: 'doc',
  content: [{ type: 'paragraph', attrs: { textAlign: null }, content: [{ type: 'text', text: 'The letter I was writing' }] }],
};

let app;
let folder;
let webProcess;

const run = (script, ...args) => app.driver.executeScript(script, ...args);
const editorJSON = () => run('return window.__foliraEditor.getJSON();');

/** Opens a path through the page's load flow; a failure comes back as its message. */
function open(path) {
  return run(
    `return window.__foliraFile.loadDocumentWithReport(arguments[0]).then(
       (value) => ({ ok: true, value }),
       (error) => ({ ok: false, error: error instanceof Error ? error.message : String(error) }));`,
    path,
  );
}

before(async () => {
  app = await launchApp();
  await app.driver.manage().setTimeouts({ script: OPEN_BOUND_MS });
  folder = join(app.profile.home, 'Downloads');
  mkdirSync(folder);
  const processes = webProcessIds(app.profile.home);
  assert.equal(processes.length, 1, 'one web process serves the window');
  [webProcess] = processes;
});

after(async () => {
  await app?.close();
});

describe('a hostile or broken Word file ends in a plain message', () => {
  for (const file of hostileWordFiles()) {
    test(`${file.what} (${file.name}, ${file.bytes.length} bytes on disk)`, async () => {
      const path = join(folder, file.name);
      writeFileSync(path, file.bytes);
      await run('window.__foliraEditor.setContentAtomic(arguments[0]);', OPEN_DOCUMENT);
      resetPeak(webProcess);

      const result = await open(path);
      assert.equal(result.ok, false, 'the open fails');
      assert.match(result.error, file.message);
      assert.deepEqual(await editorJSON(), OPEN_DOCUMENT, 'the open document is unchanged');
      const peak = peakResidentBytes(webProcess);
      assert.ok(peak < MEMORY_BOUND, `the web process peaked at ${(peak / 1024 ** 2).toFixed(0)} MiB`);
    });
  }
});

test('a Word file with a 50 MB picture opens without it and says one picture was left out', async () => {
  const path = join(folder, 'album.docx');
  writeFileSync(path, wordFileWithLargePicture());
  resetPeak(webProcess);

  assert.deepEqual(await open(path), { ok: true, value: { record: null, leftOut: { largePictures: 1, wordLayout: 1 } } });
  const tree = await editorJSON();
  assert.deepEqual(
    tree.content.map((block) => (block.content ?? []).map((node) => (node.type === 'image' ? `image ${node.attrs.alt}` : node.text))),
    // The large picture's paragraph stays, empty.
    [['Before the pictures'], ['image small'], [], ['After the pictures']],
  );
  assert.equal(
    await run('const image = document.querySelector(".editor-host img[alt=small]"); return image.complete && image.naturalWidth;'),
    1,
    'the small picture shows',
  );
  const peak = peakResidentBytes(webProcess);
  assert.ok(peak < MEMORY_BOUND, `the web process peaked at ${(peak / 1024 ** 2).toFixed(0)} MiB`);
});

describe('a Word file of pictures beyond what the page can hold opens without them', () => {
  const heavy = [
    ['ten pictures of 20000 by 20000 pixels', () => wordFileOfPictures(10, () => stored(plainPng(20000, 20000))), 10, null],
    // The window holds five of them, at five bytes of memory a pixel within 1,200 MiB.
    ['six pictures of 7000 by 7000 pixels, more pixels together than the page takes', () => wordFileOfPictures(6, () => stored(plainPng(7000, 7000))), 1, /^it holds [\d,]+ pixels of pictures, more than Folira can hold open/],
    // The window holds three of them, at 16 bytes of memory for each byte of picture data.
    ['ten pictures of 19 MB each', () => wordFileOfPictures(10, ((picture) => () => picture)(deflated(paddedPng(19 * 1024 * 1024)))), 7, /^it holds [\d,]+ bytes of pictures, more than Folira can hold open/],
  ];
  // Kept beyond what the window is made to hold, they open with the reason to tell.
  for (const [what, make, leftOut, overBudget] of heavy) {
    test(what, async () => {
      const path = join(folder, 'heavy-album.docx');
      writeFileSync(path, make());
      resetPeak(webProcess);
      const { ok, value: { overBudget: told, ...report } } = await open(path);
      assert.deepEqual({ ok, report }, { ok: true, report: { record: null, leftOut: { largePictures: leftOut, wordLayout: 1 } } });
      if (overBudget) assert.match(told, overBudget);
      else assert.equal(told, undefined);
      assert.match(await run('return window.__foliraEditor.getText();'), /^Before the pictures[\s\S]*After the pictures$/);
      // The pictures kept are drawn before the peak is read.
      await app.driver.wait(
        () => run("return [...document.querySelectorAll('.editor-host img[data-wrap]')].every((image) => image.complete);"),
        OPEN_BOUND_MS,
      );
      const peak = peakResidentBytes(webProcess);
      assert.ok(peak < OPENED_MEMORY_BOUND, `the web process peaked at ${(peak / 1024 ** 2).toFixed(0)} MiB`);
    });
  }
});

describe('through the window\'s Open Recent', () => {
  const flow = (name, ...args) => run('return window.__foliraApp.flows[arguments[0]](...arguments[1]).then(() => null);', name, args);
  const banner = () => run("return document.querySelector('.error-banner span')?.textContent ?? null;");

  test('a bomb shows the banner naming the file, and the document stays', async () => {
    const path = join(folder, 'document-bomb.docx');
    await run('window.__foliraEditor.setContentAtomic(arguments[0]);', OPEN_DOCUMENT);
    await flow('handleOpenPath', path);
    assert.match(await banner(), /^Failed to open document-bomb\.docx: This Word file is damaged or unsafe: /);
    assert.deepEqual(await editorJSON(), OPEN_DOCUMENT);
  });

  test('a Word file with a 50 MB picture opens and the notice says one picture was left out', async () => {
    const path = join(folder, 'album.docx');
    const opening = run('return window.__foliraApp.flows.handleOpenPath(arguments[0]).then(() => null);', path);
    const { title, message } = await waitForPageDialog(app.driver);
    assert.deepEqual(
      [title, message],
      ['Content left out', 'album.docx opened without some of what it holds:\n\n• 1 picture too large to open (over 20 MB or too many pixels)\n\nThe rest of the document is open.'],
    );
    await clickPageDialogButton(app.driver, 'OK');
    await opening;
    assert.equal((await run('return window.__foliraApp.session();')).currentPath, path);
    assert.match(await run('return window.__foliraEditor.getText();'), /Before the pictures[\s\S]*After the pictures/);
  });
});

/** A fresh window of its own, for the page's memory to be its own: its driver, its web process and its downloads folder. */
async function freshWindow() {
  const window = await launchApp();
  await window.driver.manage().setTimeouts({ script: OPEN_BOUND_MS });
  const downloads = join(window.profile.home, 'Downloads');
  mkdirSync(downloads);
  const [page] = webProcessIds(window.profile.home);
  const runIn = (script, ...args) => window.driver.executeScript(script, ...args);
  const banner = () => runIn("return document.querySelector('.error-banner span')?.textContent ?? null;");
  /** Answers the dialog titled `header` once it shows, which may be only at the end of a long open. */
  const answerDialog = async (header, button) => {
    await window.driver.wait(async () => (await shownPageDialog(window.driver))?.title === header, OPEN_BOUND_MS, `the dialog "${header}" appears`);
    await clickPageDialogButton(window.driver, button);
  };
  return {
    window,
    run: runIn,
    banner,
    answerDialog,
    downloads,
    page,
    /** Opens the file as Open Recent does, with no failure of an earlier open shown; the changes typed before are discarded when asked. */
    async open(path) {
      await runIn("document.querySelector('.error-banner button')?.click();");
      const dirty = (await runIn('return window.__foliraApp.session();')).dirty;
      const opening = runIn('return window.__foliraApp.flows.handleOpenPath(arguments[0]).then(() => null);', path);
      if (dirty) await answerDialog('Unsaved changes', 'Discard');
      return opening;
    },
    /**
     * Words typed at the end of the document reach it, every key of them within the bound together: a window
     * that takes seconds a key does not. The window takes the keyboard from a real click.
     */
    async typesAtTheEnd() {
      await (await window.driver.findElement(By.css('.editor-host .ProseMirror'))).click();
      await runIn("window.__foliraEditor.raw.commands.focus('end');");
      await window.driver.actions().sendKeys(TYPED).perform();
      await window.driver.wait(async () => (await runIn('return window.__foliraEditor.getText();')).endsWith(TYPED), OPEN_BOUND_MS, 'the typed keys reached the document');
    },
  };
}

describe('a crafted file, opened through the window in a fresh window, is refused or opens within bounds, and the window takes typing after it', () => {
  for (const file of craftedDocuments()) {
    test(`${file.what} (${file.name}, ${file.bytes.length.toLocaleString('en-US')} bytes)`, async () => {
      const fresh = await freshWindow();
      try {
        const path = join(fresh.downloads, file.name);
        writeFileSync(path, file.bytes);
        await fresh.run('window.__foliraEditor.setContentAtomic(arguments[0]);', OPEN_DOCUMENT);
        resetPeak(fresh.page);
        const started = performance.now();
        const opening = fresh.open(path);
        if ('refused' in file.outcome) {
          await opening;
          assert.match(await fresh.banner(), new RegExp(`^Failed to open ${file.name.replace('.', '\\.')}: `));
          assert.match(await fresh.banner(), file.outcome.refused);
          assert.deepEqual(await fresh.run('return window.__foliraEditor.getJSON();'), OPEN_DOCUMENT, 'the open document is unchanged');
        } else {
          const { told, leftOut, large } = file.outcome.opens;
          if (told) await fresh.answerDialog('Content left out', 'OK');
          if (large) await fresh.answerDialog('Large document', 'OK');
          await opening;
          assert.equal(await fresh.banner(), null, 'no failure is shown');
          assert.deepEqual((await fresh.run('return window.__foliraApp.session();')).leftOut, leftOut);
          assert.deepEqual(
            await fresh.run("return [...document.querySelectorAll('.editor-host td, .editor-host th')].map((cell) => [cell.colSpan, cell.rowSpan]).filter(([across, down]) => across > 1 || down > 1);"),
            [],
            'every cell spans only its table',
          );
        }
        const seconds = (performance.now() - started) / 1000;
        assert.ok(seconds * 1000 < OPEN_BOUND_MS, `the open took ${seconds.toFixed(1)} s`);
        await fresh.typesAtTheEnd();
        const peak = peakResidentBytes(fresh.page);
        assert.ok(peak < OPENED_MEMORY_BOUND, `the web process peaked at ${(peak / 1024 ** 2).toFixed(0)} MiB`);
      } finally {
        await fresh.window.close();
      }
    });
  }
});

test('a document of 35,000 paragraphs saved as a Word file opens again in a fresh window', async () => {
  const paragraphs = Array.from({ length: 35000 }, (_, i) => ({ type: 'paragraph', content: [{ type: 'text', text: `Paragraph ${i} of the long letter, written in a quiet room while rain fell.` }] }));
  let saved;
  const writer = await freshWindow();
  try {
    const source = join(writer.downloads, 'long-letter.folira');
    writeFileSync(source, JSON.stringify({ v: 1, doc: { type: 'doc', content: paragraphs }, meta: {} }));
    await writer.open(source);
    saved = join(folder, 'long-letter.docx');
    await writer.run('return window.__foliraFile.saveDocumentToPath(arguments[0]).then(() => null);', saved);
  } finally {
    await writer.window.close();
  }
  const reader = await freshWindow();
  try {
    resetPeak(reader.page);
    await reader.open(saved);
    assert.equal(await reader.banner(), null);
    assert.equal(await reader.run('return window.__foliraEditor.raw.state.doc.childCount;'), 35000);
    assert.equal((await reader.run('return window.__foliraApp.session();')).currentPath, saved);
    const peak = peakResidentBytes(reader.page);
    assert.ok(peak < OPENED_MEMORY_BOUND, `the web process peaked at ${(peak / 1024 ** 2).toFixed(0)} MiB`);
  } finally {
    await reader.window.close();
  }
});
