// Opening a file in a fresh window of the real browser view, for the benchmarks that measure what one
// open costs: the seconds to the answer and the web process's peak resident memory (from /proc).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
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

/** Opens `bytes` as a file named `name` in a fresh window: the seconds, the peak and the outcome. */
export function openInFreshWindow(name, bytes) {
  return inFreshWindow(async (app, folder) => {
    const path = join(folder, name);
    writeFileSync(path, bytes);
    const [webProcess] = webProcessIds(app.profile.home);
    resetPeak(webProcess);
    const started = performance.now();
    const outcome = await app.driver.executeScript(
      `return window.__foliraFile.loadDocumentWithReport(arguments[0]).then(
         (report) => new Promise((done) => requestAnimationFrame(() => setTimeout(() => done('opened' + (report.leftOut ? ', left out ' + JSON.stringify(report.leftOut) : '')), 0))),
         (error) => 'refused: ' + (error instanceof Error ? error.message : String(error)));`,
      path,
    );
    return { seconds: (performance.now() - started) / 1000, peak: peakResidentBytes(webProcess), outcome };
  });
}

