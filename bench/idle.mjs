// What an idle window costs: the page process's share of a core while nobody touches the window, under
// each of WebKit's renderers (bench/renderers.mjs). As on a desktop, a window manager gives the window
// the focus, so its caret blinks. The application shows an empty document, a document with a picture and
// the caret in the text beside it, and that picture selected (its handles shown); its peer is a bare
// WebKitGTK window (bench/bare-window.c) with a focused editable sheet of the same size, empty and with
// the same picture. The windows take turns, and the medians are printed. Prints figures; asserts nothing.
//
//   node bench/idle.mjs [rounds] [--renderer=default|shm]...

import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchApp, startWindowManager, windowsOf, xdotool } from '../tests/e2e/harness.mjs';
import { cpuMs, machineLoad, median, openInBareWindow, webProcessBelow } from './large-documents.mjs';
import { makePng } from './noise-png.mjs';
import { profileFor, renderersFromArgs } from './renderers.mjs';

const args = process.argv.slice(2);
const ROUNDS = Number(args.find((arg) => !arg.startsWith('--')) ?? 3);
const RENDERERS = renderersFromArgs(args);
/** Long enough for what the set-up drew to be over. */
const SETTLE_MS = 3000;
const MEASURE_MS = 10000;
const PICTURE = `data:image/png;base64,${makePng(1200, 800, 7).toString('base64')}`;
const PICTURE_SIZE = { width: 600, height: 400 };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const windowManager = await startWindowManager();

/** Has the window manager give the window of `pid` the focus, as a user's click on it would. */
async function focusWindow(pid, driver) {
  const [id] = await windowsOf(pid);
  xdotool(['windowactivate', '--sync', id]);
  await driver.wait(() => driver.executeScript('return document.hasFocus();'), 20000, 'the window manager did not give the window the focus');
}

/** The page process's share of one core while the window sits idle, in per cent. */
async function idleShare(window) {
  const web = webProcessBelow(window.pid);
  await sleep(SETTLE_MS);
  const before = cpuMs(web);
  const started = Date.now();
  await sleep(MEASURE_MS);
  return ((cpuMs(web) - before) / (Date.now() - started)) * 100;
}

// Page side, in the application: the document, the caret or the picture selected, the focus in the page.
async function showInApplication(picture, size, select) {
  const editor = window.__foliraEditor;
  const text = { type: 'text', text: 'A picture: ' };
  const image = { type: 'image', attrs: { src: picture, ...size } };
  editor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph', content: picture ? [text, image, { type: 'text', text: ' and text.' }] : [] }] });
  editor.raw.view.focus();
  if (select) editor.raw.commands.setNodeSelection(text.text.length + 1);
  else editor.raw.commands.setTextSelection(3);
  if (picture) await document.querySelector('.ProseMirror img').decode();
  for (let i = 0; i < 100 && select && !document.querySelector('.img-resize-overlay'); i++) await new Promise((r) => setTimeout(r, 50));
  if (select && !document.querySelector('.img-resize-overlay')) throw new Error('the picture is not selected');
}

/** The bare window's page: an editable sheet the size of the application's, optionally with the picture. */
function barePage(dir, picture) {
  const path = join(dir, picture ? 'editable-picture.html' : 'editable.html');
  const content = picture ? `A picture: <img src="${PICTURE}" width="${PICTURE_SIZE.width}" height="${PICTURE_SIZE.height}"> and text.` : '<br>';
  writeFileSync(
    path,
    '<!doctype html><html><head><meta charset="utf-8"><title>editable page</title></head>' +
      '<body style="margin: 0; background: #0a0e14">' +
      `<div contenteditable style="box-sizing: border-box; width: 816px; min-height: 1056px; margin: 32px auto; padding: 96px; background: #fff">${content}</div>` +
      '</body></html>',
  );
  return path;
}

// Page side, in the bare window: the caret in the editable sheet's text, the focus in the page.
function placeBareCaret() {
  const sheet = document.querySelector('[contenteditable]');
  sheet.focus();
  const text = sheet.firstChild.nodeType === Node.TEXT_NODE ? sheet.firstChild : null;
  const range = document.createRange();
  range.setStart(text ?? sheet, text ? 3 : 0);
  range.collapse(true);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
}

async function measureApplication(renderer, picture, select) {
  const app = await launchApp({ profile: profileFor(renderer) });
  try {
    await focusWindow(app.pid, app.driver);
    await app.driver.executeScript(`return (${showInApplication.toString()})(arguments[0], arguments[1], arguments[2]);`, picture, PICTURE_SIZE, select);
    return await idleShare(app);
  } finally {
    await app.close().catch((error) => console.warn(`cleanup: ${error.message}`));
  }
}

async function measureBare(renderer, page) {
  const bare = await openInBareWindow(page, "document.readyState === 'complete'", 'the editable page did not load', profileFor(renderer));
  try {
    await focusWindow(bare.pid, bare.driver);
    await bare.driver.executeScript(`(${placeBareCaret.toString()})();`);
    return await idleShare(bare);
  } finally {
    await bare.close().catch((error) => console.warn(`cleanup: ${error.message}`));
  }
}

const dir = mkdtempSync(join(tmpdir(), 'folira-idle-'));
const loads = [machineLoad()];
try {
  const windows = [
    ['application, empty document', (renderer) => measureApplication(renderer, null, false)],
    ['application, a picture with the caret in the text beside it', (renderer) => measureApplication(renderer, PICTURE, false)],
    ['application, the picture selected (its handles shown)', (renderer) => measureApplication(renderer, PICTURE, true)],
    ['bare window, editable page', (renderer) => measureBare(renderer, barePage(dir, false))],
    ['bare window, editable page with the picture', (renderer) => measureBare(renderer, barePage(dir, true))],
  ];
  const figures = RENDERERS.map(() => windows.map(() => []));
  for (let round = 0; round < ROUNDS; round++) {
    for (const [rendererIndex, renderer] of RENDERERS.entries()) {
      // Each window goes first in turn.
      const order = windows.map((_, index) => (index + round) % windows.length);
      for (const index of order) figures[rendererIndex][index].push(await windows[index][1](renderer));
    }
    loads.push(machineLoad());
  }
  console.log(`idle page process, share of one core over ${MEASURE_MS / 1000} s, the window focused by a window manager; median of ${ROUNDS} rounds (${loads.join('; ')})`);
  for (const [rendererIndex, renderer] of RENDERERS.entries()) {
    console.log(`  ${renderer.label}`);
    for (const [index, [name]] of windows.entries()) {
      const shares = figures[rendererIndex][index];
      console.log(`    ${name}: ${median(shares).toFixed(1)} % (rounds: ${shares.map((share) => share.toFixed(1)).join(', ')})`);
    }
  }
} finally {
  windowManager.stop();
  rmSync(dir, { recursive: true, force: true });
}
process.exit(0);
