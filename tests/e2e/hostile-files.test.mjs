// Hostile and broken Word files opened by path in the real window: each ends in
// a plain message, the open document stays, and the browser view's memory stays
// bounded; a Word file with a picture above the image limit opens without it.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { deflated, hostileWordFiles, plainPng, runsOfPngBytes, stored, wordFileOfPictures, wordFileWithLargePicture } from '../fixtures/word-packages.mjs';
import { launchApp } from './harness.mjs';
import { peakResidentBytes, resetPeak, webProcessIds } from './process-memory.mjs';

// Far above what any of these files needs now, far below the gigabytes they took before.
const MEMORY_BOUND = 1024 ** 3;
// An open that runs this long has unpacked what it should not have.
const OPEN_BOUND_MS = 30000;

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
    [['Before the pictures'], ['image small'], ['After the pictures']],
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
    ['ten pictures of 20000 by 20000 pixels', () => wordFileOfPictures(10, () => stored(plainPng(20000, 20000))), 10],
    ['three pictures of 7000 by 7000 pixels, more pixels together than the page takes', () => wordFileOfPictures(3, () => stored(plainPng(7000, 7000))), 1],
    ['25 pictures of 19 MB each', () => wordFileOfPictures(25, ((picture) => () => picture)(deflated(runsOfPngBytes(19 * 1024 * 1024)))), 23],
  ];
  for (const [what, make, leftOut] of heavy) {
    test(what, async () => {
      const path = join(folder, 'heavy-album.docx');
      writeFileSync(path, make());
      resetPeak(webProcess);
      assert.deepEqual(await open(path), { ok: true, value: { record: null, leftOut: { largePictures: leftOut, wordLayout: 1 } } });
      assert.match(await run('return window.__foliraEditor.getText();'), /^Before the pictures[\s\S]*After the pictures$/);
      // The pictures kept are drawn before the peak is read.
      await app.driver.wait(
        () => run("return [...document.querySelectorAll('.editor-host img[data-wrap]')].every((image) => image.complete);"),
        OPEN_BOUND_MS,
      );
      const peak = peakResidentBytes(webProcess);
      assert.ok(peak < MEMORY_BOUND, `the web process peaked at ${(peak / 1024 ** 2).toFixed(0)} MiB`);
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
    await app.driver.wait(() => run("return !!document.querySelector('.size-dialog')"), 10000, 'no alert appeared');
    assert.deepEqual(
      await run("return [document.querySelector('.size-dialog__header').textContent, document.querySelector('.size-dialog__body').innerText.trimEnd()];"),
      ['Content left out', 'album.docx opened without some of what it holds:\n\n• 1 picture too large to open (over 20 MB or too many pixels)\n\nThe rest of the document is open.'],
    );
    await (await app.driver.findElement(By.xpath("//div[@class='size-dialog__footer']/button[text()='OK']"))).click();
    await opening;
    assert.equal((await run('return window.__foliraApp.session();')).currentPath, path);
    assert.match(await run('return window.__foliraEditor.getText();'), /Before the pictures[\s\S]*After the pictures/);
  });
});
