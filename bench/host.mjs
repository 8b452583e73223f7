// Start-up and memory of the real executable, and the cost of moving file
// bytes across the bridge. Prints figures; asserts nothing.
//
//   node bench/host.mjs

import { copyFileSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { launchDirect } from '../tests/e2e/harness.mjs';

const MB = 1024 * 1024;

function descendants(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      /* gone */
    }
  }
  const all = [pid];
  for (let i = 0; i < all.length; i++) all.push(...(children.get(all[i]) ?? []));
  return all;
}

function memoryOf(pid) {
  let rss = 0;
  let pss = 0;
  for (const id of descendants(pid)) {
    try {
      const rollup = readFileSync(`/proc/${id}/smaps_rollup`, 'utf8');
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
      pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
    } catch {
      /* gone */
    }
  }
  return { rssMB: rss / 1024, pssMB: pss / 1024 };
}

async function startUp() {
  const spawnedAt = Date.now();
  const app = await launchDirect();
  const timing = await app.driver.executeScript(`
    const navigation = performance.getEntriesByType('navigation')[0];
    return { origin: performance.timeOrigin, responseEnd: navigation.responseEnd, interactive: navigation.domInteractive };`);
  await new Promise((r) => setTimeout(r, 2000));
  const memory = memoryOf(app.child.pid);
  return { app, spawnedAt, timing, memory };
}

const { app, spawnedAt, timing, memory } = await startUp();
console.log('start-up');
console.log(`  process start to page navigation start: ${(timing.origin - spawnedAt).toFixed(0)} ms`);
console.log(`  process start to the page's first script: ${(timing.origin + timing.responseEnd - spawnedAt).toFixed(0)} ms`);
console.log(`  process start to the page's scripts done: ${(timing.origin + timing.interactive - spawnedAt).toFixed(0)} ms`);
console.log(`  memory after load (host and its view processes): RSS ${memory.rssMB.toFixed(0)} MB, PSS ${memory.pssMB.toFixed(0)} MB`);

const size = 20 * MB;
const source = join(app.profile.home, 'source.docx');
const target = join(app.profile.home, 'target.docx');
const copy = join(app.profile.home, 'copy.docx');
const bytes = Buffer.alloc(size);
for (let i = 0; i < size; i++) bytes[i] = (i * 131 + 17) & 255;
writeFileSync(source, bytes);

const figures = await app.driver.executeScript(`
  const invoke = window.__FOLIRA__.core.invoke;
  let start = performance.now();
  const read = await invoke('read_docx_file', { path: arguments[0] });
  const readMs = performance.now() - start;
  start = performance.now();
  await invoke('write_docx_file', { path: arguments[1], contents: read });
  const writeMs = performance.now() - start;
  return { readMs, writeMs, length: read.length };`, source, target);

const copyStart = performance.now();
copyFileSync(source, copy);
const copyMs = performance.now() - copyStart;
const same = readFileSync(target).equals(bytes);

const rate = (ms) => `${ms.toFixed(0)} ms, ${(size / MB / (ms / 1000)).toFixed(1)} MB/s`;
console.log('20 MB through the bridge, page to page');
console.log(`  read_docx_file:  ${rate(figures.readMs)}`);
console.log(`  write_docx_file: ${rate(figures.writeMs)}${same ? '' : '  (CONTENT DIFFERS)'}`);
console.log(`  plain file copy: ${rate(copyMs)}`);

await app.driver.executeScript('setTimeout(() => window.close(), 10);');
await app.exited;
await app.stop();
for (const file of [source, target, copy]) rmSync(file, { force: true });
app.profile.remove();
process.exit(0);
