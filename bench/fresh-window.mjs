// A fresh window of the real browser view for each measured open, so that the web process's memory is the
// open's own: the benchmarks of limits, crafted files and piece costs share it.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { launchApp } from '../tests/e2e/harness.mjs';
import { peakResidentBytes, resetPeak, webProcessIds } from '../tests/e2e/process-memory.mjs';

const SCRIPT_TIMEOUT_MS = 600000;

/** Runs `work(app, folder)` in a fresh window; answers what it answers. */
export async function inFreshWindow(work) {
  const app = await launchApp();
  try {
    await app.driver.manage().setTimeouts({ script: SCRIPT_TIMEOUT_MS });
    const folder = join(app.profile.home, 'Downloads');
    mkdirSync(folder);
    return await work(app, folder);
  } finally {
    await app.close().catch((error) => console.warn(`cleanup: ${error.message}`));
  }
}

/** The resident memory of a process now, in bytes. */
export function residentBytes(pid) {
  return Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/^VmRSS:\s+(\d+) kB$/m)[1]) * 1024;
}

/**
 * Opens `bytes` as a file named `name` in a fresh window: the seconds, the web process's memory before, at its
 * peak and once the open has drawn, the outcome, and for a file that opened how long keys typed at its end took.
 */
export function openInFreshWindow(name, bytes) {
  return inFreshWindow(async (app, folder) => {
    const path = join(folder, name);
    writeFileSync(path, bytes);
    const [webProcess] = webProcessIds(app.profile.home);
    resetPeak(webProcess);
    const before = residentBytes(webProcess);
    const started = performance.now();
    const outcome = await app.driver.executeScript(
      `return window.__foliraFile.loadDocumentWithReport(arguments[0]).then(
         (report) => new Promise((done) => requestAnimationFrame(() => setTimeout(() => done('opened' + (report.leftOut ? ', left out ' + JSON.stringify(report.leftOut) : '')), 0))),
         (error) => 'refused: ' + (error instanceof Error ? error.message : String(error)));`,
      path,
    );
    const seconds = (performance.now() - started) / 1000;
    const peak = peakResidentBytes(webProcess);
    const after = residentBytes(webProcess);
    const key = outcome.startsWith('opened') ? await typedKeyMilliseconds(app) : undefined;
    return { seconds, before, peak, after, outcome, key };
  });
}

export const KEYS_TIMED = 6;

/**
 * How long keys typed at the end of the open document take to be in it and drawn: the first, which lays out
 * what the open left undone, and the slowest of those after it.
 */
async function typedKeyMilliseconds(app) {
  await (await app.driver.findElement(By.css('.editor-host .ProseMirror'))).click();
  await app.driver.executeScript("window.__foliraEditor.raw.commands.focus('end');");
  const times = [];
  for (let i = 0; i < KEYS_TIMED; i++) {
    const started = performance.now();
    await app.driver.actions().sendKeys('z').perform();
    await app.driver.executeAsyncScript('const done = arguments[arguments.length - 1]; requestAnimationFrame(() => requestAnimationFrame(() => done()));');
    times.push(performance.now() - started);
  }
  return { first: times[0], slowestAfter: Math.max(...times.slice(1)) };
}

/** The document as the program writes it in `extension` (its own format's text, or a Word file's bytes). */
export function writtenByTheProgram(document, extension) {
  return inFreshWindow(async (app, folder) => {
    const source = join(folder, 'source.folira');
    writeFileSync(source, JSON.stringify({ v: 1, doc: document, meta: {} }));
    const target = join(folder, `written.${extension}`);
    await app.driver.executeScript(
      'return window.__foliraFile.loadDocumentFromPath(arguments[0]).then(() => window.__foliraFile.saveDocumentToPath(arguments[1]));',
      source,
      target,
    );
    return readFileSync(target);
  });
}
