// Typing in large documents: `make bench`. Prints figures; asserts nothing.
//
// The application holds a document it opened from .docx; its peers, each in a bare WebKitGTK window of
// its own (bench/bare-window.c), are the same text and style rules as a plain editable page, WebKitGTK's
// floor, and as that page made editable by the editing library alone with its stock extensions, the
// floor of the library on WebKitGTK. All take real X key presses (xdotool) at a steady pace that does
// not wait for the page, with the caret in the middle of the document. A probe in each page stamps
// every keydown and the frame after it on the page's one clock. Under each of WebKitGTK's renderers
// (bench/renderers.mjs) the windows take turns, a few rounds each, and the medians are printed.
//
//   node bench/typing.mjs [rounds] [--renderer=default|shm]... [--words=N]...

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { windowsOf, xdotool } from '../tests/e2e/harness.mjs';
import { cpuMs, machineLoad, median, openBareEditor, openBareWindow, openInApplication, prepareDocument, quantile, webProcessBelow } from './large-documents.mjs';
import { profileFor, renderersFromArgs } from './renderers.mjs';

const args = process.argv.slice(2);
const ROUNDS = Number(args.find((arg) => !arg.startsWith('--')) ?? 3);
const RENDERERS = renderersFromArgs(args);
const wordsNamed = args.filter((arg) => arg.startsWith('--words=')).map((arg) => Number(arg.slice('--words='.length)));
const WORDS = wordsNamed.length ? wordsNamed : [300000, 10000];
const PACES = [
  { keysPerSecond: 4, keys: 40 },
  { keysPerSecond: 10, keys: 60 },
];

// Page side, in every window: every keydown's time, the time of the next animation frame (its
// callbacks run before the frame's layout and paint) and the time once that frame is done, all on the
// page's clock; and the event's own time stamp, taken when the press reached the view, on a clock of its own.
function installKeyProbe() {
  const keys = [];
  let waiting = [];
  let drawing = [];
  const afterFrame = new MessageChannel();
  afterFrame.port1.onmessage = () => {
    const now = performance.now();
    for (const key of drawing) key.drawn = now;
    drawing = [];
  };
  window.addEventListener(
    'keydown',
    (event) => {
      const key = { pressed: event.timeStamp, down: performance.now(), frame: null, drawn: null };
      keys.push(key);
      if (waiting.push(key) > 1) return;
      requestAnimationFrame(() => {
        const now = performance.now();
        for (const each of waiting) each.frame = now;
        drawing.push(...waiting);
        waiting = [];
        // Handled once this frame's layout and paint are done.
        afterFrame.port2.postMessage(null);
      });
    },
    true,
  );
  window.__keyProbe = keys;
}

// Page side, in every window: the caret at the end of the middle paragraph, in view, with the focus.
function placeCaret() {
  const editor = window.__foliraEditor ?? (window.__bareEditor && { raw: window.__bareEditor });
  const root = editor ? editor.raw.view.dom : document.querySelector('[contenteditable]');
  const paragraphs = root.querySelectorAll('p');
  const paragraph = paragraphs[Math.floor(paragraphs.length / 2)];
  if (editor) {
    const view = editor.raw.view;
    const position = view.posAtDOM(paragraph, paragraph.childNodes.length);
    view.focus();
    view.dispatch(view.state.tr.setSelection(view.state.selection.constructor.near(view.state.doc.resolve(position))));
  } else {
    root.focus();
    const range = document.createRange();
    range.selectNodeContents(paragraph);
    range.collapse(false);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  }
  paragraph.scrollIntoView({ block: 'center' });
  window.__keyProbe.length = 0;
}

/** Types at one pace into a window and answers the stamps and the page process's processor time. */
async function typeAtPace(window, { keysPerSecond, keys }) {
  const { driver } = window;
  await driver.executeScript(`(${placeCaret.toString()})();`);
  const [windowId] = await windowsOf(window.pid);
  xdotool(['windowfocus', '--sync', windowId]);
  await driver.wait(() => driver.executeScript('return document.hasFocus();'), 10000, 'the window did not take the focus');
  // A moment at rest, so that the first key does not meet the caret's own frame.
  await new Promise((resolve) => setTimeout(resolve, 500));
  const web = webProcessBelow(window.pid);
  const cpuBefore = cpuMs(web);
  const text = 'abcdefghij'.repeat(Math.ceil(keys / 10)).slice(0, keys);
  // xdotool waits half its delay between a key's press and its release, and nothing after it.
  xdotool(['type', '--delay', String(2000 / keysPerSecond), text]);
  await driver.wait(
    () => driver.executeScript('const keys = window.__keyProbe; return keys.length >= arguments[0] && keys.every((key) => key.drawn !== null);', keys),
    300000,
    'the page did not draw every key',
  );
  const cpu = cpuMs(web) - cpuBefore;
  const stamps = await driver.executeScript('return window.__keyProbe;');
  return summarise(stamps, cpu);
}

/**
 * The keys' figures. The events' time stamps run on another clock than the page's; the key handled
 * soonest after it reached the view sets the offset between the two, so each press is placed on the
 * page's clock and a key that waited behind others counts its wait.
 */
function summarise(stamps, cpu) {
  const offset = Math.max(...stamps.map((key) => key.pressed - key.down));
  const pressed = stamps.map((key) => key.pressed - offset);
  const pressToDrawn = stamps.map((key, i) => key.drawn - pressed[i]);
  const gaps = stamps.slice(1).map((key, i) => key.pressed - stamps[i].pressed);
  return {
    keysPerSecond: 1000 / median(gaps),
    pressToDown: quantile(stamps.map((key, i) => key.down - pressed[i]), 0.95),
    keyToFrame: quantile(stamps.map((key) => key.frame - key.down), 0.95),
    keyToDrawn: quantile(stamps.map((key) => key.drawn - key.down), 0.95),
    pressToDrawn: quantile(pressToDrawn, 0.95),
    lastKey: pressToDrawn[pressToDrawn.length - 1],
    cpuPerKey: cpu / stamps.length,
  };
}

async function typingRuns(open) {
  const window = await open();
  try {
    await window.driver.executeScript(`(${installKeyProbe.toString()})();`);
    const runs = {};
    for (const pace of PACES) runs[pace.keysPerSecond] = await typeAtPace(window, pace);
    return runs;
  } finally {
    await window.close().catch((error) => console.warn(`cleanup: ${error.message}`));
  }
}

const dir = mkdtempSync(join(tmpdir(), 'folira-typing-'));
const loads = [machineLoad()];
try {
  const documents = [];
  for (const [index, words] of WORDS.entries()) documents.push(await prepareDocument(dir, `document-${index}`, words));
  const figures = RENDERERS.map(() => documents.map(() => ({ app: [], editor: [], plain: [] })));
  for (let round = 0; round < ROUNDS; round++) {
    for (const [rendererIndex, renderer] of RENDERERS.entries()) {
      for (const [index, document] of documents.entries()) {
        const turns = [
          ['app', () => openInApplication(document.docx, profileFor(renderer))],
          ['editor', () => openBareEditor(document.editorPage, profileFor(renderer))],
          ['plain', () => openBareWindow(document.plainPage, profileFor(renderer))],
        ];
        // Each side goes first in turn.
        for (let shift = 0; shift < round % turns.length; shift++) turns.push(turns.shift());
        for (const [side, open] of turns) figures[rendererIndex][index][side].push(await typingRuns(open));
      }
    }
    loads.push(machineLoad());
  }

  const ms = (value) => `${value.toFixed(0)} ms`;
  console.log(`typing: real key presses at a steady pace, median of ${ROUNDS} alternating rounds (${loads.join('; ')})`);
  for (const [rendererIndex, renderer] of RENDERERS.entries()) {
    console.log(`  ${renderer.label}`);
    for (const [index, document] of documents.entries()) {
      const { app, editor, plain } = figures[rendererIndex][index];
      for (const { keysPerSecond, keys } of PACES) {
        const pick = (side, field) => median(side.map((runs) => runs[keysPerSecond][field]));
        const ratio = (field, side = app, peer = plain) =>
          median(side.map((runs, i) => runs[keysPerSecond][field] / peer[i][keysPerSecond][field])).toFixed(2);
        const side = (runs) =>
          `p95 press to keydown ${ms(pick(runs, 'pressToDown'))}, key to next frame ${ms(pick(runs, 'keyToFrame'))}, to that frame drawn ${ms(pick(runs, 'keyToDrawn'))}, ` +
          `press to drawn ${ms(pick(runs, 'pressToDrawn'))}; last key drawn ${ms(pick(runs, 'lastKey'))} after its press; page process ${ms(pick(runs, 'cpuPerKey'))} processor time a key`;
        const pace = (side) => pick(side, 'keysPerSecond').toFixed(1);
        console.log(`    ${document.words} words, ${keysPerSecond} keys a second (as pressed: application ${pace(app)}, library alone ${pace(editor)}, plain page ${pace(plain)}), ${keys} keys`);
        console.log(`      application (opened from .docx):  ${side(app)}`);
        console.log(`      editing library alone, bare window: ${side(editor)}`);
        console.log(`      plain page, bare window:          ${side(plain)}`);
        console.log(
          `      the application to the library alone: press to drawn ${ratio('pressToDrawn', app, editor)}x (target ≤ 1.2x), ` +
            `p95 key to next frame ${ratio('keyToFrame', app, editor)}x, last key ${ratio('lastKey', app, editor)}x, processor time a key ${ratio('cpuPerKey', app, editor)}x`,
        );
        console.log(
          `      ratios to the plain page: p95 key to next frame ${ratio('keyToFrame')}x, press to drawn ${ratio('pressToDrawn')}x, ` +
            `last key ${ratio('lastKey')}x, processor time a key ${ratio('cpuPerKey')}x; ` +
            `floor, the library alone to the plain page: press to drawn ${ratio('pressToDrawn', editor)}x, last key ${ratio('lastKey', editor)}x`,
        );
      }
    }
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
process.exit(0);
