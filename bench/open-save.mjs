// Opening and saving a large document in the real window against pandoc and a plain
// copy of the bytes, all in the same run: `make bench`. Prints figures; asserts nothing.
//
//   node bench/open-save.mjs [repetitions]
//
// The document: about 100,000 words with headings, lists, tables and 20 photographs
// of about 850 kB each, saved by the application itself as .docx and .folira. An open's floor is
// WebKit drawing the same HTML with the same style rules as a page of its own in a bare WebKitGTK
// window (bench/bare-window.c), none of the application's code involved.

import { execFileSync } from 'node:child_process';
import { closeSync, fsyncSync, openSync, readFileSync, rmSync, statSync, writeFileSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { launchApp } from '../tests/e2e/harness.mjs';
import { openBareWindow, plainPageHtml, showDocument } from './large-documents.mjs';
import { makePng } from './noise-png.mjs';
import { buildBenchDocument } from './workload.mjs';

const REPEAT = Number(process.argv[2] ?? 3);
const PICTURES = 20;
const WORDS = 100000;

// Page side: runs one flow of the file layer (or, with `app`, of the application: title, recent
// files and the rest included) and answers its time until the next frame is painted, and the
// longest gap between frames meanwhile (the page frozen).
async function timeFlow(name, path, app) {
  let longestFrame = 0;
  let last = performance.now();
  let running = true;
  const tick = (now) => {
    longestFrame = Math.max(longestFrame, now - last);
    last = now;
    if (running) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  const start = performance.now();
  await (app ? window.__foliraApp.flows : window.__foliraFile)[name](path);
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const ms = performance.now() - start;
  running = false;
  return { ms, longestFrame: Math.max(longestFrame, performance.now() - last) };
}

// Page side: the steps of opening and then saving a .folira file, one by one, each timed
// alone (the bridge call, the text and tree work, the editor's swap, the next frame).
async function foliraSteps(path) {
  const invoke = window.__FOLIRA__.core.invoke;
  const editor = window.__foliraEditor;
  const steps = [];
  let start = performance.now();
  const lap = (name) => {
    const now = performance.now();
    steps.push([name, now - start]);
    start = now;
  };
  const text = await invoke('read_folira_file', { path });
  lap('open: read_folira_file (bridge)');
  const record = JSON.parse(text);
  lap('open: JSON.parse');
  editor.raw.schema.nodeFromJSON(record.doc);
  lap('open: tree from JSON (alone)');
  editor.setContentAtomic(record.doc);
  lap('open: setContentAtomic (tree, view, listeners)');
  // The page lays the blocks out when asked where the last one is: the engine's own layout.
  editor.raw.view.dom.lastElementChild?.getBoundingClientRect();
  lap('open: layout of the whole document');
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  lap('open: until the next frame (layout, paint)');
  const tree = editor.getJSON();
  lap('save: getJSON');
  const contents = JSON.stringify({ v: 1, doc: tree, meta: record.meta }, null, 2);
  lap('save: JSON.stringify');
  await invoke('write_folira_file', { path, contents });
  lap('save: write_folira_file (bridge, write, fsync)');
  return steps;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Floor page side: the time from the page's navigation to the end of the first frame after its load,
// on the page's clock; the page draws its whole document in that frame.
function stampShown() {
  addEventListener('load', () =>
    requestAnimationFrame(() => setTimeout(() => {
      window.__shownAt = performance.now();
    })),
  );
}

/** How long a bare WebKitGTK window takes to load and draw the plain page `path`, fresh each time. */
async function drawInBareWindow(path) {
  const bare = await openBareWindow(path);
  try {
    await bare.driver.wait(() => bare.driver.executeScript('return window.__shownAt !== undefined;'), 120000, 'the plain page was not drawn');
    return await bare.driver.executeScript('return window.__shownAt;');
  } finally {
    await bare.close().catch((error) => console.warn(`cleanup: ${error.message}`));
  }
}

function timeTool(command, args) {
  const start = performance.now();
  execFileSync(command, args, { stdio: 'ignore', timeout: 600_000 });
  return performance.now() - start;
}

/** The floor of a save: the same bytes written to a new file and flushed to the disk. */
function copyAndSync(source, target) {
  const bytes = readFileSync(source);
  const start = performance.now();
  const fd = openSync(target, 'w');
  writeSync(fd, bytes);
  fsyncSync(fd);
  closeSync(fd);
  return performance.now() - start;
}

const pictures = Array.from({ length: PICTURES }, (_, i) => `data:image/png;base64,${makePng(640, 480, i + 1).toString('base64')}`);
const app = await launchApp();
try {
  const dir = app.profile.home;
  const docx = join(dir, 'large.docx');
  const folira = join(dir, 'large.folira');
  const json = join(dir, 'large.json');
  const pandocDocx = join(dir, 'pandoc.docx');
  const run = (script, ...args) => app.driver.executeScript(script, ...args);
  const flow = (name, path, app = false) =>
    run(`return (${timeFlow.toString()})(arguments[0], arguments[1], arguments[2]);`, name, path, app);
  const empty = () => run("window.__foliraEditor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph' }] });");
  await run(`(${showDocument.toString()})(${buildBenchDocument.toString()}, arguments[0], arguments[1]);`, WORDS, pictures);
  const words = await run('return window.__foliraEditor.getText().split(/\\s+/).filter(Boolean).length;');
  const plainPage = join(dir, 'large.html');
  writeFileSync(plainPage, (await run(`return (${plainPageHtml.toString()})();`)).replace(/<\/body><\/html>$/, `<script>(${stampShown.toString()})();</script></body></html>`));

  const rounds = [];
  for (let i = 0; i < REPEAT; i++) {
    const round = {};
    round.saveDocx = await flow('saveDocumentToPath', docx);
    round.saveFolira = await flow('saveDocumentToPath', folira);
    round.copySync = copyAndSync(folira, join(dir, 'copy.folira'));
    await empty();
    round.openDocx = await flow('loadDocumentFromPath', docx);
    await empty();
    round.openFolira = await flow('loadDocumentFromPath', folira);
    round.pandocRead = timeTool('pandoc', ['-f', 'docx', '-t', 'html', '-o', join(dir, 'pandoc.html'), docx]);
    // The pictures unpacked beside the JSON, so that pandoc writes them into its .docx as the application does.
    execFileSync('pandoc', ['-f', 'docx', '-t', 'json', `--extract-media=${join(dir, 'pandoc-media')}`, '-o', json, docx]);
    round.pandocWrite = timeTool('pandoc', ['-f', 'json', '-t', 'docx', '-o', pandocDocx, json]);
    await empty();
    round.appOpenFolira = await flow('handleOpenPath', folira, true);
    round.appSaveFolira = await flow('handleSave', undefined, true);
    await empty();
    round.foliraSteps = await run(`return (${foliraSteps.toString()})(arguments[0]);`, folira);
    round.bareDraw = await drawInBareWindow(plainPage);
    rounds.push(round);
    // Reload the full document (the .docx round trip loses the picture sizes and more).
    await run(`(${showDocument.toString()})(${buildBenchDocument.toString()}, arguments[0], arguments[1]);`, WORDS, pictures);
  }

  const pick = (key, field) => median(rounds.map((round) => (field ? round[key][field] : round[key])));
  const ratios = (key, peerKey) => median(rounds.map((round) => round[key].ms / (round[peerKey].ms ?? round[peerKey])));
  const MB = 1024 * 1024;
  const ms = (value) => `${value.toFixed(0)} ms`;
  console.log(`open and save in the window, median of ${REPEAT} (${words} words, ${PICTURES} pictures; .docx ${(statSync(docx).size / MB).toFixed(1)} MB, .folira ${(statSync(folira).size / MB).toFixed(1)} MB)`);
  console.log(`  open .docx ${ms(pick('openDocx', 'ms'))} (longest frame ${ms(pick('openDocx', 'longestFrame'))}); pandoc docx→html ${ms(pick('pandocRead'))}; ratio ${ratios('openDocx', 'pandocRead').toFixed(2)}x (target ≤ 1)`);
  console.log(`  open .folira ${ms(pick('openFolira', 'ms'))} (longest frame ${ms(pick('openFolira', 'longestFrame'))}); ratio to opening the .docx ${median(rounds.map((r) => r.openFolira.ms / r.openDocx.ms)).toFixed(2)}x (target < 0.25)`);
  console.log(`  save .docx ${ms(pick('saveDocx', 'ms'))} (longest frame ${ms(pick('saveDocx', 'longestFrame'))}); pandoc json→docx ${ms(pick('pandocWrite'))} (${(statSync(pandocDocx).size / MB).toFixed(1)} MB written); ratio ${ratios('saveDocx', 'pandocWrite').toFixed(2)}x (target ≤ 1)`);
  console.log(`  save .folira ${ms(pick('saveFolira', 'ms'))} (longest frame ${ms(pick('saveFolira', 'longestFrame'))}); copy + fsync ${ms(pick('copySync'))}; ratio ${ratios('saveFolira', 'copySync').toFixed(1)}x (target ≤ 10)`);
  console.log(`  through the application (title, recent files, counts): open .folira ${ms(pick('appOpenFolira', 'ms'))} (longest frame ${ms(pick('appOpenFolira', 'longestFrame'))}), save .folira ${ms(pick('appSaveFolira', 'ms'))} (longest frame ${ms(pick('appSaveFolira', 'longestFrame'))})`);
  console.log('  .folira step by step (median ms):');
  for (const [index, [name]] of rounds[0].foliraSteps.entries()) {
    console.log(`    ${name}: ${median(rounds.map((round) => round.foliraSteps[index][1])).toFixed(0)}`);
  }
  const step = (name) => {
    const index = rounds[0].foliraSteps.findIndex(([stepName]) => stepName === name);
    return median(rounds.map((round) => round.foliraSteps[index][1]));
  };
  const layout = step('open: layout of the whole document');
  const longestOf = (keys) => Math.max(...keys.map((key) => pick(key, 'longestFrame')));
  const longestSave = longestOf(['saveDocx', 'saveFolira']);
  const longestOpen = longestOf(['openDocx', 'openFolira']);
  const floor = pick('bareDraw');
  console.log(`  longest frame of a save ${ms(longestSave)}; the engine's own layout of the document ${ms(layout)}; ratio ${(longestSave / layout).toFixed(2)}x (target ≤ 1)`);
  console.log(`  longest frame of an open ${ms(longestOpen)}; ratio to the layout ${(longestOpen / layout).toFixed(2)}x (target ≤ 1)`);
  console.log(
    `  floor, the same HTML and style rules drawn by a bare WebKitGTK window (navigation to the first frame after its load) ${ms(floor)}; ` +
      `ratio to it: open .folira ${ratios('openFolira', 'bareDraw').toFixed(2)}x, longest frame of an open ${(longestOpen / floor).toFixed(2)}x`,
  );
  for (const file of [docx, folira, json, pandocDocx, plainPage]) rmSync(file, { force: true });
  rmSync(join(dir, 'pandoc-media'), { recursive: true, force: true });
} finally {
  await app.close().catch((error) => console.warn(`cleanup: ${error.message}`));
}
process.exit(0);
