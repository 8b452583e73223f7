// Opening hostile Word files in the real browser view: `make bench`.
// Prints, for each crafted file, how long the open took and the web process's peak memory.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { hostileWordFiles, wordFileWithLargePicture } from '../tests/fixtures/word-packages.mjs';
import { launchApp } from '../tests/e2e/harness.mjs';
import { peakResidentBytes, resetPeak, webProcessIds } from '../tests/e2e/process-memory.mjs';

const MiB = 1024 * 1024;
const files = [
  ...hostileWordFiles(),
  { name: 'album.docx', what: 'a 50 MB picture beside text and a small picture', bytes: wordFileWithLargePicture() },
];

const app = await launchApp();
try {
  await app.driver.manage().setTimeouts({ script: 300000 });
  const folder = join(app.profile.home, 'Downloads');
  mkdirSync(folder);
  const [webProcess] = webProcessIds(app.profile.home);
  console.log('hostile Word files (WebKitGTK browser view; time to the answer, peak resident memory of the web process)');
  for (const file of files) {
    const path = join(folder, file.name);
    writeFileSync(path, file.bytes);
    resetPeak(webProcess);
    const before = peakResidentBytes(webProcess);
    const started = performance.now();
    const outcome = await app.driver.executeScript(
      `return window.__foliraFile.loadDocumentFromPath(arguments[0]).then(
         () => 'opened', (error) => 'failed: ' + (error instanceof Error ? error.message : String(error)));`,
      path,
    );
    const seconds = (performance.now() - started) / 1000;
    const peak = peakResidentBytes(webProcess);
    console.log(`  ${file.what} (${(file.bytes.length / MiB).toFixed(2)} MB on disk)`);
    console.log(`    ${seconds.toFixed(2)} s, peak ${(peak / MiB).toFixed(0)} MiB (from ${(before / MiB).toFixed(0)} MiB): ${outcome.slice(0, 110)}`);
  }
} finally {
  await app.close().catch((error) => console.warn(`cleanup: ${error.message}`));
}
process.exit(0);
