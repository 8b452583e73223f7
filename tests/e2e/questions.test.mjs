// The window's questions and the desktop's file dialogs hold the keyboard until they are answered: keys typed
// meanwhile reach no document behind them. A notice about a file goes once another document opens, and a file
// the program cannot read is told of in a plain sentence, with the window as it was and taking keys.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  answerFileDialog,
  answerPageDialog,
  findWindows,
  holdCallsOf,
  hostCaughtUp,
  launchApp,
  pressKeyIn,
  shownPageDialog,
  waitForPageDialog,
  windowGone,
  xdotool,
} from './harness.mjs';
import { wordFile } from '../fixtures/word-packages.mjs';

/** Each test's own bound: a question or a dialog that never goes fails the test rather than the file. */
const TEST_TIMEOUT_MS = 240000;

let app;
let driver;
let folder;
let main;

const run = (script, ...args) => driver.executeScript(script, ...args);
const session = () => run('return window.__foliraApp.session();');
const documentText = () => run('return window.__foliraEditor.getText();');

/** Writes a file into the test's folder and answers its path. */
function file(name, contents) {
  const path = join(folder, name);
  writeFileSync(path, contents);
  return path;
}

const RTF = (words) => `{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ${words}\\par}`;

/** Types into the window with real keys, as a user does after clicking it. */
function typeInMain(text) {
  xdotool(['windowfocus', '--sync', main]);
  xdotool(['type', '--delay', '20', text]);
}

/** Puts a clean document of the one paragraph in the editor and gives the editor the keyboard with a real click at its end. */
async function startWith(words) {
  if ((await session()).dirty) {
    await run('window.__foliraApp.flows.handleNew();');
    await waitForPageDialog(driver);
    await answerPageDialog(driver, 'Discard');
    await driver.wait(async () => !(await session()).dirty, 10000, 'New did not leave a clean document');
  }
  await run(
    `window.__foliraEditor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: arguments[0] }] }] });`,
    words,
  );
  const { x, y } = await run(`const last = document.querySelector('.ProseMirror p:last-child').getBoundingClientRect();
    return { x: Math.round(last.right - 2), y: Math.round(last.top + last.height / 2) };`);
  xdotool(['windowfocus', '--sync', main]);
  xdotool(['mousemove', '--window', main, String(x), String(y)]);
  xdotool(['click', '1']);
  xdotool(['key', 'End']);
  await driver.wait(async () => run('return window.__foliraEditor.raw.view.hasFocus();'), 10000, 'the editor did not take the keyboard');
}

/** Opens the file through the desktop's Open dialog, as the user does with Ctrl+O. */
async function openWithDialog(path) {
  pressKeyIn(main, 'ctrl+o');
  await answerFileDialog('Open', path);
}

/** Waits until the window's question has gone. */
const questionGone = () => driver.wait(async () => (await shownPageDialog(driver)) === null, 15000, 'the question stays');

/** Starts the program in a window of its own, with a folder for the test's files. */
async function launchWindow() {
  app = await launchApp();
  driver = app.driver;
  folder = join(app.profile.home, 'Documents');
  mkdirSync(folder);
  [main] = await findWindows('^Untitled', 15000);
  assert.ok(main, 'the main window is on screen');
}

before(launchWindow);

after(async () => {
  await app?.close();
});

describe('a question holds the keyboard until it is answered', { timeout: TEST_TIMEOUT_MS }, () => {
  test('the notice of an RTF file takes no key meant for the document, and Enter answers it', async () => {
    const path = file('minutes.rtf', RTF('Minutes of the meeting.'));
    await startWith('outgoing');
    await openWithDialog(path);
    const notice = await waitForPageDialog(driver);
    assert.equal(notice.title, 'Content left out');
    assert.match(notice.message, /minutes\.rtf/);
    // Words, the whole document selected and deleted, a shortcut that would make a new document: none reaches it.
    typeInMain('typed behind');
    pressKeyIn(main, 'ctrl+a');
    pressKeyIn(main, 'BackSpace');
    pressKeyIn(main, 'ctrl+n');
    assert.equal(await documentText(), 'Minutes of the meeting.');
    assert.deepEqual(await shownPageDialog(driver), notice, 'the notice is still shown');
    assert.equal((await session()).dirty, false);
    pressKeyIn(main, 'Return');
    await questionGone();
    // Answered, the notice gives the keyboard back to the document.
    pressKeyIn(main, 'ctrl+End');
    typeInMain(' Signed.');
    await driver.wait(async () => (await documentText()) === 'Minutes of the meeting. Signed.', 10000, 'the keys after the notice did not land');
  });

  test('Escape cancels a question and the document keeps every word', async () => {
    const path = file('agenda.rtf', RTF('Agenda.'));
    await startWith('unsaved words');
    typeInMain('!');
    await driver.wait(async () => (await session()).dirty, 10000, 'the edit did not make the document dirty');
    pressKeyIn(main, 'ctrl+o');
    const question = await waitForPageDialog(driver);
    assert.equal(question.title, 'Unsaved changes');
    typeInMain('x');
    // The default of a question whose OK destroys something is its safe answer: Enter keeps the document.
    pressKeyIn(main, 'Return');
    await questionGone();
    assert.equal(await documentText(), 'unsaved words!');
    pressKeyIn(main, 'ctrl+o');
    await waitForPageDialog(driver);
    pressKeyIn(main, 'Escape');
    await questionGone();
    assert.equal(await documentText(), 'unsaved words!');
    assert.equal((await findWindows('^Open$', 1000)).length, 0, 'no Open dialog came');
    // Discarded with a click, the open goes on; the file opens and its notice shows.
    pressKeyIn(main, 'ctrl+o');
    await waitForPageDialog(driver);
    await (await driver.findElement({ xpath: "//button[text()='Discard']" })).click();
    await answerFileDialog('Open', path);
    await waitForPageDialog(driver);
    pressKeyIn(main, 'Escape');
    await questionGone();
    assert.equal(await documentText(), 'Agenda.');
  });

  test("a file's notice goes once the next file opens, and never stands over it", async () => {
    // A debugger attaches to a program fresh from its start, with no file dialog of earlier tests behind it.
    await app.close();
    await launchWindow();
    const first = file('first.rtf', RTF('The first file.'));
    const second = file('second.txt', 'The second file.');
    await startWith('outgoing');
    // The first file's read is held, so that the second Open is asked for before the first file is in.
    const hold = await holdCallsOf(app.pid, 'folira::commands::read_docx_file');
    try {
      // The debugger in place, the program answers the page again before the keys come.
      await hostCaughtUp(driver);
      await openWithDialog(first);
      await hold.held();
      pressKeyIn(main, 'ctrl+o');
      const [open] = await findWindows('^Open$', 15000);
      assert.ok(open, 'the second Open dialog is shown');
      await hold.release();
      const notice = await waitForPageDialog(driver);
      assert.match(notice.message, /first\.rtf/);
      await answerFileDialog('Open', second);
      await driver.wait(async () => (await session()).currentPath === second, 30000, 'the second file did not open');
      await questionGone();
      assert.equal(await documentText(), 'The second file.');
    } finally {
      await hold.end();
    }
  });
});

describe('the desktop file dialogs are modal', { timeout: TEST_TIMEOUT_MS }, () => {
  test('keys typed at the window while Save As is open reach no document', async () => {
    await startWith('kept as it is');
    // Keys that reach the page at all, besides the document.
    await run(`window.__pageKeys = []; addEventListener('keydown', (event) => window.__pageKeys.push(event.key), true);`);
    pressKeyIn(main, 'ctrl+shift+s');
    const [dialog] = await findWindows('^Save As$', 15000);
    assert.ok(dialog, 'the Save As dialog is shown');
    await run('window.__pageKeys = [];');
    // The user clicks the window behind the dialog and types there.
    typeInMain('zq');
    pressKeyIn(main, 'BackSpace');
    pressKeyIn(dialog, 'Escape');
    assert.ok(await windowGone('^Save As$', 15000), 'Save As closes on Escape');
    assert.deepEqual(await run('return window.__pageKeys;'), []);
    assert.equal(await documentText(), 'kept as it is');
    assert.equal((await session()).dirty, false);
  });
});

describe('a file the program cannot read is told of in a plain sentence, and the window takes keys after', { timeout: TEST_TIMEOUT_MS }, () => {
  const folira = (block) => JSON.stringify({ v: 1, doc: { type: 'doc', content: [block] }, meta: {} });
  const cases = [
    ['100,000 marks on one text', 'marks.folira', () =>
      folira({ type: 'paragraph', content: [{ type: 'text', text: 'x', marks: Array.from({ length: 100000 }, () => ({ type: 'bold' })) }] }),
    'This QIRO Folira document is damaged: a piece of its text carries the same formatting more than once.'],
    ['a node the editor does not know', 'script.folira', () => folira({ type: 'script', content: [] }),
      'This QIRO Folira document is damaged or comes from a newer version: it holds content of a kind this version does not know ("script").'],
    ['an empty text', 'empty.folira', () => folira({ type: 'paragraph', content: [{ type: 'text', text: '' }] }),
      'This QIRO Folira document is damaged: a piece of its text is empty.'],
    ['text that is no JSON', 'cut.folira', () => '{"v":1,"doc":{"type":"doc","cont',
      'This file is damaged or is not a QIRO Folira document: its text cannot be read as one.'],
    ['a Word list level of 4294967295', 'levels.docx', () =>
      wordFile({
        body: '<w:p><w:pPr><w:numPr><w:ilvl w:val="4294967295"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>Listed</w:t></w:r></w:p>',
        numbering:
          '<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum>' +
          '<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>',
      }),
    null],
  ];
  for (const [what, name, contents, sentence] of cases) {
    test(what, async () => {
      const path = file(name, contents());
      await startWith('kept');
      await openWithDialog(path);
      const outcome = await driver.wait(
        () => run(`return document.querySelector('.error-banner span')?.textContent ?? (window.__foliraApp.session().currentPath === arguments[0] ? 'opened' : null);`, path),
        30000,
        'the open neither failed nor ended',
      );
      if (sentence) assert.equal(outcome, `Failed to open ${name}: ${sentence}`);
      else if (outcome !== 'opened') {
        // However the reader takes such a file, the user reads no text of the engine's.
        assert.doesNotMatch(outcome, /Invalid array length|RangeError|TypeError|Maximum call stack/);
      }
      if (outcome !== 'opened') assert.equal(await documentText(), 'kept');
      typeInMain('!');
      await driver.wait(async () => (await documentText()).includes('!'), 10000, 'the window took no key after the open');
      await run(`document.querySelector('.error-banner button')?.click();`);
    });
  }
});
