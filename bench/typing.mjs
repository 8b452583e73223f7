// Typing in large documents, in the real window: `make bench`.
// Real key presses (WebDriver) into the editor at 10k and 300k words, with the window's counts,
// title and sidebar following, and into a plain editable element holding the same 300k-word text; prints key-to-paint, the editor's
// own work per keystroke and the memory of each, as ratios against their peers.
// Prints figures; asserts nothing.
//
//   node bench/typing.mjs [keys per run]

import { readFileSync, readdirSync } from 'node:fs';
import { Key } from 'selenium-webdriver';
import { launchApp } from '../tests/e2e/harness.mjs';
import { processTreeMemory } from './process-memory.mjs';
import { buildBenchDocument } from './workload.mjs';

const KEYS = Number(process.argv[2] ?? 40);

// Page side: probes that time every key from its keydown to the frame painted after it,
// and the editor's dispatch (transaction to view updated, update callbacks included).
function installProbes() {
  const probes = { keyToPaint: [], work: [] };
  window.__typingProbes = probes;
  document.addEventListener(
    'keydown',
    (event) => {
      const down = event.timeStamp;
      // The task after the key's events and the editor's answer to them; the layout a frame needs is
      // forced there (this view draws frames only every few hundred milliseconds under a virtual screen,
      // so waiting for the frame itself would time the screen, not the page).
      setTimeout(() => {
        getSelection().getRangeAt(0).getBoundingClientRect();
        document.body.getBoundingClientRect();
        probes.keyToPaint.push(performance.now() - down);
      }, 0);
    },
    true,
  );
  const view = window.__foliraEditor.raw.view;
  const dispatch = view.dispatch;
  view.dispatch = function timedDispatch(tr) {
    const start = performance.now();
    dispatch.call(this, tr);
    if (tr.docChanged) probes.work.push(performance.now() - start);
  };
}

// Loads a document and puts the cursor at the end of a paragraph in the middle, in view.
function loadAndPlaceCursor(doc) {
  const editor = window.__foliraEditor;
  editor.setContentAtomic(doc);
  const view = editor.raw.view;
  const state = view.state;
  let target = null;
  const middle = state.doc.content.size / 2;
  state.doc.descendants((node, pos) => {
    if (target !== null) return false;
    if (node.type.name === 'paragraph' && pos >= middle) target = pos + node.nodeSize - 1;
    return node.isBlock && node.type.name !== 'paragraph';
  });
  view.focus();
  view.dispatch(state.tr.setSelection(state.selection.constructor.near(state.doc.resolve(target))).scrollIntoView());
  window.__typingProbes.keyToPaint.length = 0;
  window.__typingProbes.work.length = 0;
  return state.doc.textContent.split(/\s+/).length;
}

// Replaces the editor by a plain editable element with the same text, styled as the page, cursor likewise.
function showPlainElement() {
  const editor = window.__foliraEditor;
  const html = editor.getHTML();
  const dom = editor.raw.view.dom;
  const plain = document.createElement('div');
  plain.className = 'ProseMirror';
  plain.contentEditable = 'true';
  plain.innerHTML = html;
  editor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph' }] });
  dom.style.display = 'none';
  dom.parentElement.appendChild(plain);
  const paragraphs = plain.querySelectorAll('p');
  const paragraph = paragraphs[Math.floor(paragraphs.length / 2)];
  plain.focus();
  const range = document.createRange();
  range.selectNodeContents(paragraph);
  range.collapse(false);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
  paragraph.scrollIntoView({ block: 'center' });
  window.__typingProbes.keyToPaint.length = 0;
  window.__typingProbes.work.length = 0;
  return plain.textContent.split(/\s+/).length;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
};

/**
 * The window's processes: the driver started the application, so find it by its binary and by the
 * home folder of this launch (colleagues' windows may run on the same machine).
 */
function applicationPid(home) {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmdline = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (!cmdline.split('\0')[0].endsWith('/qiro-folira-automation')) continue;
      if (readFileSync(`/proc/${entry}/environ`, 'utf8').split('\0').includes(`HOME=${home}`)) return Number(entry);
    } catch {
      /* gone, or not ours to read */
    }
  }
  throw new Error(`no application process for ${home}`);
}

async function typeKeys(driver) {
  const letters = 'abcdefghij';
  for (let i = 0; i < KEYS; i++) {
    await driver.actions().sendKeys(letters[i % letters.length]).perform();
    await sleep(30);
  }
  await sleep(300);
  return driver.executeScript('return { keyToPaint: window.__typingProbes.keyToPaint.slice(), work: window.__typingProbes.work.slice() };');
}

/** Opens the sidebar as a user would, so its outline and duplicate lists follow the typing too. */
async function openSidebar(driver) {
  await driver.executeScript('window.__foliraEditor.raw.view.focus();');
  await driver.actions().keyDown(Key.CONTROL).keyDown(Key.ALT).sendKeys('b').keyUp(Key.ALT).keyUp(Key.CONTROL).perform();
  await driver.sleep(500);
  sidebarOpen = await driver.executeScript("return document.querySelector('.sidebar') !== null;");
}
let sidebarOpen = false;

async function session(run) {
  const app = await launchApp();
  try {
    await openSidebar(app.driver);
    await app.driver.executeScript(`(${installProbes.toString()})();`);
    return await run(app.driver, app.profile.home);
  } finally {
    await app.close().catch((error) => console.warn(`cleanup: ${error.message}`));
  }
}

const build = buildBenchDocument.toString();
const load = (words) => `return (${loadAndPlaceCursor.toString()})((${build})(${words}, 20));`;

const figures = await session(async (driver, home) => {
  const small = { words: await driver.executeScript(load(10000)), ...(await typeKeys(driver)) };
  const large = { words: await driver.executeScript(load(300000)), ...(await typeKeys(driver)) };
  await sleep(2000);
  large.memoryMB = processTreeMemory(applicationPid(home)).pssMB;
  const plain = { words: await driver.executeScript(`return (${showPlainElement.toString()})();`), ...(await typeKeys(driver)) };
  return { small, large, plain };
});
// The plain element's memory in a window of its own, so the editor's structures are not counted.
figures.plain.memoryMB = await session(async (driver, home) => {
  await driver.executeScript(load(300000));
  await driver.executeScript(`(${showPlainElement.toString()})();`);
  await sleep(2000);
  return processTreeMemory(applicationPid(home)).pssMB;
});

const ms = (value) => `${value.toFixed(1)} ms`;
const ratio = (ours, peer, target) => `${(ours / peer).toFixed(2)}x (target ≤ ${target}x)`;
console.log(`typing, ${KEYS} real key presses per run (WebKitGTK window, layout and paint included; sidebar ${sidebarOpen ? 'open' : 'not shown'})`);
for (const [name, run] of [['editor, 10k words', figures.small], ['editor, 300k words', figures.large], ['plain editable, 300k words', figures.plain]]) {
  const work = run.work.length ? `; editor work mean ${ms(mean(run.work))}, p95 ${ms(quantile(run.work, 0.95))}` : '';
  console.log(`  ${name} (${run.words} words): key-to-paint mean ${ms(mean(run.keyToPaint))}, median ${ms(quantile(run.keyToPaint, 0.5))}, p95 ${ms(quantile(run.keyToPaint, 0.95))}${work}`);
}
console.log(`  ratio key-to-paint p95, editor at 300k / plain editable: ${ratio(quantile(figures.large.keyToPaint, 0.95), quantile(figures.plain.keyToPaint, 0.95), 1)}`);
// The page's clock counts whole milliseconds, so the work is compared by its mean.
console.log(`  ratio editor work mean, 300k / 10k words: ${ratio(mean(figures.large.work), mean(figures.small.work), 3)}`);
console.log(`  memory at 300k words: editor ${figures.large.memoryMB.toFixed(0)} MB PSS, plain editable ${figures.plain.memoryMB.toFixed(0)} MB PSS; ratio ${ratio(figures.large.memoryMB, figures.plain.memoryMB, 1.5)}`);
process.exit(0);
