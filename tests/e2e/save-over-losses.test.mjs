// Real Word files written by others open with one notice of what they lost; Save then never writes
// over such a file, or over one in a format the program cannot write, without the user choosing it.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { answerFileDialog, findWindows, launchApp } from './harness.mjs';
import { sharedCorpus } from '../fixtures/shared-corpora.mjs';

const CORPUS = sharedCorpus('docx');

let app;
let driver;
let folder;

const run = (script, ...args) => driver.executeScript(script, ...args);
const session = () => run('return window.__foliraApp.session();');
/** The shown dialog's title, text and buttons, or null when none is shown. */
const shownDialog = () =>
  run(`const box = document.querySelector('.size-dialog');
    return box && { title: box.querySelector('.size-dialog__header').textContent, message: box.querySelector('.size-dialog__body').innerText.trimEnd(),
      buttons: [...box.querySelectorAll('.size-dialog__btn')].map((b) => b.textContent) };`);
const waitForDialog = () => driver.wait(shownDialog, 15000, 'no dialog appeared');
const clickButton = async (label) =>
  (await driver.findElement(By.xpath(`//div[@class='size-dialog__footer']/button[text()='${label}']`))).click();

/** A file of the corpus, copied where the program may write: the corpus itself is never written. */
function copyOf(name, as = name.slice(name.lastIndexOf('/') + 1)) {
  const path = join(folder, as);
  copyFileSync(join(CORPUS, name), path);
  return path;
}

/** Starts Open Recent's flow on a path, as the menu does, and waits for the document to be open. */
async function openPath(path) {
  await run('window.__foliraApp.flows.handleOpenPath(arguments[0]);', path);
  await driver.wait(async () => (await session()).currentPath === path, 30000, `${path} did not open`);
}

const dialogGone = () => driver.wait(async () => (await shownDialog()) === null, 5000, 'the dialog stays');

/** Answers the shown dialog with one of its buttons, and waits for it to go. */
async function answerDialog(label) {
  await clickButton(label);
  await dialogGone();
}

/** Ctrl+S in the page, as a user presses it. */
async function pressSave() {
  await driver.actions().keyDown(Key.CONTROL).sendKeys('s').keyUp(Key.CONTROL).perform();
}

function pandocText(path) {
  const result = spawnSync('pandoc', ['-f', 'docx', '-t', 'plain', '--wrap=none', path], { encoding: 'utf8', timeout: 120000 });
  assert.equal(result.status, 0, result.stderr);
  return result.stdout;
}

before(async () => {
  app = await launchApp();
  driver = app.driver;
  await driver.manage().setTimeouts({ script: 60000 });
  folder = join(app.profile.home, 'Documents');
  mkdirSync(folder);
});

after(async () => {
  await app?.close();
});

describe('a Word file written elsewhere opens with one notice naming what it lost', () => {
  const cases = [
    ['python-docx/hdr-header-footer.docx', ['• 2 headers and footers'], /section with header/, 0],
    ['mammoth/comments.docx', ['• 2 comments'], /Ouch/, 0],
    ['mammoth/footnotes.docx', ['• 2 footnotes as notes: the text is moved to the end'], /tachyon/, 0],
    ['mammoth/text-box.docx', ['• 1 text box: the text is kept, not the box'], /Datum plane/, 0],
    // Its pictures all show; only its header's is lost.
    ['python-docx/having-images.docx', ['• 1 header or footer'], null, 5],
    // A chart, a diagram and a picture linked to a file on its author's disk.
    ['python-docx/shp-inline-shape-access.docx', ['• 2 charts and embedded objects', "• 1 picture that can't be shown"], null, 2],
  ];
  for (const [name, lines, text, pictures] of cases) {
    test(name, async () => {
      const path = copyOf(name);
      await run('window.__foliraApp.flows.handleOpenPath(arguments[0]);', path);
      const dialog = await waitForDialog();
      const fileName = name.slice(name.lastIndexOf('/') + 1);
      assert.deepEqual(dialog, {
        title: 'Content left out',
        message: [`${fileName} opened without some of what it holds:`, '', ...lines, '', 'The rest of the document is open.'].join('\n'),
        buttons: ['OK'],
      });
      await answerDialog('OK');
      assert.equal((await session()).currentPath, path);
      if (text) assert.match(await run('return window.__foliraEditor.getText();'), text);
      const images = await run(`const json = JSON.stringify(window.__foliraEditor.getJSON());
        return (json.match(/"type":"image"/g) ?? []).length;`);
      assert.equal(images, pictures, 'no picture left as a broken box');
    });
  }
});

describe('Save over a file that lost content on opening', () => {
  test('asks, naming the losses; Cancel leaves the file byte for byte; Replace writes it; the next Save asks no more', async () => {
    const path = copyOf('mammoth/comments.docx', 'review.docx');
    const original = readFileSync(path);
    await run('window.__foliraApp.flows.handleOpenPath(arguments[0]);', path);
    await waitForDialog();
    await answerDialog('OK');
    assert.equal((await session()).currentPath, path);

    await pressSave();
    assert.deepEqual(await waitForDialog(), {
      title: 'Save over the original?',
      message: 'review.docx opened without some of what it holds:\n\n• 2 comments\n\nSaving over it would remove these from the file for good.',
      buttons: ['Cancel', 'Replace', 'Save As…'],
    });
    await answerDialog('Cancel');
    assert.deepEqual(readFileSync(path), original, 'Cancel writes nothing');

    await pressSave();
    await waitForDialog();
    await answerDialog('Replace');
    await driver.wait(async () => !readFileSync(path).equals(original), 15000, 'Replace did not write the file');
    assert.equal((await session()).leftOut, null);
    assert.match(pandocText(path), /Ouch/);
    assert.doesNotMatch(spawnSync('unzip', ['-l', path], { encoding: 'utf8' }).stdout, /comments\.xml/);

    const replaced = readFileSync(path);
    await run("window.__foliraEditor.raw.commands.insertContentAt(1, 'More ');");
    await pressSave();
    await driver.wait(async () => !readFileSync(path).equals(replaced), 15000, 'the second Save did not write');
    assert.equal(await shownDialog(), null, 'the second Save asks nothing');
    assert.match(pandocText(path), /More Ouch/);
  });

  test('Save As… from the question proposes the Word format: a name typed without extension becomes a .docx beside the untouched original', async () => {
    const path = copyOf('python-docx/hdr-header-footer.docx', 'minutes.docx');
    const original = readFileSync(path);
    await openPath(path);
    await waitForDialog();
    await answerDialog('OK');

    await pressSave();
    await waitForDialog();
    await answerDialog('Save As…');
    await answerFileDialog('Save As', join(folder, 'minutes-copy'));
    const copy = join(folder, 'minutes-copy.docx');
    await driver.wait(async () => (await session()).currentPath === copy, 15000, 'Save As did not adopt the copy');
    assert.match(pandocText(copy), /section with header/);
    assert.deepEqual(readFileSync(path), original);
    assert.equal(existsSync(join(folder, 'minutes-copy')), false);
  });
});

test('a document opened from RTF goes to Save As on Save, and a name without extension is saved in the own format', async () => {
  const path = join(folder, 'letter.rtf');
  const rtf = '{\\rtf1\\ansi Dear reader,\\par thanks.}';
  writeFileSync(path, rtf);
  await openPath(path);
  assert.equal(await shownDialog(), null, 'nothing was left out of the text');

  await pressSave();
  assert.equal((await findWindows('^Save As$')).length, 1, 'Save opens the Save As dialog');
  await answerFileDialog('Save As', join(folder, 'letter-kept'));
  const saved = join(folder, 'letter-kept.folira');
  await driver.wait(async () => (await session()).currentPath === saved, 15000, 'Save As did not write the document');
  assert.match(JSON.stringify(JSON.parse(readFileSync(saved, 'utf8')).doc), /Dear reader/);
  assert.equal(readFileSync(path, 'utf8'), rtf, 'the RTF file is untouched');
  assert.equal((await session()).error, null);
});
