// Start-up and memory of the real executable, and the cost of moving file
// bytes across the bridge. Prints figures; asserts nothing.
//
//   node bench/host.mjs              everything
//   node bench/host.mjs --start-up   the start-up section alone

import { copyFileSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { launchDirect, PRODUCT_BINARY } from '../tests/e2e/harness.mjs';
import { monotonicMs, watchMainLoop } from './main-loop-holds.mjs';
import { processTreeMemory } from './process-memory.mjs';

const MB = 1024 * 1024;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const BARE_PAGE_BINARY = new URL('../build/qiro-folira-bare-page', import.meta.url).pathname;

async function startUp() {
  const spawnedAt = Date.now();
  const app = await launchDirect();
  const timing = await app.driver.executeScript(`
    const navigation = performance.getEntriesByType('navigation')[0];
    const ready = performance.getEntriesByName('folira-editor-ready')[0];
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    const chrome = performance.getEntriesByName('folira-chrome-shown')[0];
    return { origin: performance.timeOrigin, responseEnd: navigation.responseEnd, interactive: navigation.domInteractive, ready: ready ? ready.startTime : null, paint: paint ? paint.startTime : null, chrome: chrome ? chrome.startTime : null };`);
  await new Promise((r) => setTimeout(r, 2000));
  const memory = processTreeMemory(app.child.pid);
  return { app, spawnedAt, timing, memory };
}

// The product with an empty document, and its peer: the same host serving a bare page. Neither has
// automation attached; both are measured the same time after their start.
async function settledMemory(binary) {
  const app = await launchDirect({ binary, attach: false });
  await new Promise((r) => setTimeout(r, 4000));
  const memory = processTreeMemory(app.child.pid);
  await app.stop();
  app.profile.remove();
  return memory;
}
const peerRounds = [];
for (let i = 0; i < 3; i++) peerRounds.push({ product: await settledMemory(PRODUCT_BINARY), bare: await settledMemory(BARE_PAGE_BINARY) });

// The start-up timings move with whatever else the machine runs: the median of a few launches, the
// last one kept for the transfers below.
const launches = [];
for (let i = 0; i < 3; i++) {
  if (launches.length) await launches[launches.length - 1].app.stop();
  launches.push(await startUp());
}
const { app, memory } = launches[launches.length - 1];
const since = (pick) => median(launches.map(({ spawnedAt, timing }) => pick(timing, spawnedAt))).toFixed(0);
const afterFirstScript = (field) => (launches.every(({ timing }) => timing[field] !== null) ? since((timing) => timing[field] - timing.responseEnd) : null);
console.log(`start-up, median of ${launches.length} launches`);
console.log(`  process start to page navigation start: ${since((timing, spawnedAt) => timing.origin - spawnedAt)} ms`);
console.log(`  process start to the page's first script: ${since((timing, spawnedAt) => timing.origin + timing.responseEnd - spawnedAt)} ms`);
console.log(`  process start to the page's scripts done: ${since((timing, spawnedAt) => timing.origin + timing.interactive - spawnedAt)} ms`);
const ready = afterFirstScript('ready');
if (ready !== null) console.log(`  the page's own work, first script to editor ready: ${ready} ms (target < 100 ms)`);
const paint = afterFirstScript('paint');
if (paint !== null) console.log(`  first script to first paint: ${paint} ms`);
const chrome = afterFirstScript('chrome');
if (chrome !== null) console.log(`  first script to the menus, toolbars and panels in place behind the splash: ${chrome} ms`);
const distFiles = readdirSync(new URL('../dist', import.meta.url), { recursive: true }).map(String);
const maps = distFiles.filter((name) => name.endsWith('.map'));
console.log(`  source maps in the product: ${maps.length} files`);
console.log(`  memory after load (host and its view processes): RSS ${memory.rssMB.toFixed(0)} MB, PSS ${memory.pssMB.toFixed(0)} MB`);
const productPss = median(peerRounds.map((round) => round.product.pssMB));
const barePss = median(peerRounds.map((round) => round.bare.pssMB));
console.log(`  memory 4 s after start, no automation, median of ${peerRounds.length}: empty document ${productPss.toFixed(0)} MB PSS, bare page in the same host ${barePss.toFixed(0)} MB PSS`);
const peerRatio = (field) => median(peerRounds.map((round) => round.product[field] / round.bare[field])).toFixed(2);
// PSS shares each library page among every process mapping it, so it moves with what else runs; RSS does not.
console.log(`  ratio empty document to bare page: PSS ${peerRatio('pssMB')}x (target ≤ 1.2x), RSS ${peerRatio('rssMB')}x`);

if (process.argv.includes('--start-up')) {
  await app.stop();
  for (const launch of launches) launch.app.profile.remove();
  process.exit(0);
}

const size = 20 * MB;
const source = join(app.profile.home, 'source.docx');
const target = join(app.profile.home, 'target.docx');
const textTarget = join(app.profile.home, 'target.folira');
const copy = join(app.profile.home, 'copy.docx');
const textBytesTarget = join(app.profile.home, 'target-bytes.folira');
const bytes = Buffer.alloc(size);
for (let i = 0; i < size; i++) bytes[i] = (i * 131 + 17) & 255;
writeFileSync(source, bytes);

// Page side, installed once: every request the bridge sends is recorded so it can be replayed as a
// bare fetch to the custom scheme (the floor); while a transfer runs, a timer every few milliseconds
// finds the longest gap in the page's script thread (the page frozen) and a tiny command sent every
// few milliseconds finds the longest wait for another answer.
function installTransferBench() {
  const fetchOriginal = window.fetch;
  const sent = [];
  window.fetch = (url, init) => {
    sent.push({ url, init });
    return fetchOriginal(url, init);
  };
  const watch = async (work) => {
    let longestFrame = 0;
    let longestPing = 0;
    let last = performance.now();
    let running = true;
    const tick = () => {
      const now = performance.now();
      longestFrame = Math.max(longestFrame, now - last);
      last = now;
      if (running) setTimeout(tick, 4);
    };
    setTimeout(tick, 4);
    const ping = sent[0];
    const pings = (async () => {
      while (running) {
        const start = performance.now();
        await fetchOriginal(ping.url.replace(/[^/]+$/, 'get_current_path'), { method: 'POST', headers: ping.init.headers, body: '{}' });
        longestPing = Math.max(longestPing, performance.now() - start);
        await new Promise((resolve) => setTimeout(resolve, 5));
      }
    })();
    const start = performance.now();
    const result = await work();
    const ms = performance.now() - start;
    running = false;
    longestFrame = Math.max(longestFrame, performance.now() - last);
    await pings;
    return { ms, longestFrame, longestPing, result };
  };
  const invoke = (name, args, options) => window.__FOLIRA__.core.invoke(name, args, options);
  const replay = (request) => fetchOriginal(request.url, request.init).then((response) => response.arrayBuffer());
  // About 25 MB of .folira-like JSON text with some non-ASCII letters.
  const folira = () => {
    const paragraph = JSON.stringify({ type: 'paragraph', content: [{ type: 'text', text: 'Große Überschrift — “quoted” text, ✓ and plain words that fill a line of prose. ' }] });
    return `{"v":1,"doc":{"type":"doc","content":[${new Array(Math.ceil((25 * 1e6) / paragraph.length)).fill(paragraph).join(',\n')}]}}`;
  };
  const bench = {
    async run(kind, path) {
      const figures = await watch(async () => {
        switch (kind) {
          case 'read': return invoke('read_docx_file', { path });
          // How the application itself opens a .docx: it only wants the bytes.
          case 'bytes read': return invoke('read_docx_file', { path }, { answer: 'bytes' });
          case 'write': return invoke('write_docx_file', { path, contents: bench.bytes });
          case 'text write': return invoke('write_text_file', { path, contents: bench.text });
          case 'text bytes write': return invoke('write_docx_file', { path, contents: bench.textBytes });
          case 'text read': return invoke('read_text_file', { path });
          // What the plain-array answer costs before a single byte is copied: the engine clears its memory.
          case 'plain array': return new Array(path).length;
          default: return replay(bench.requests[kind]);
        }
      });
      const request = sent[sent.length - 1];
      if (kind === 'read') {
        figures.plain = Array.isArray(figures.result) && typeof figures.result[0] === 'number';
        // The application saves from the bytes its writer produced.
        bench.bytes = new Uint8Array(figures.result);
        bench.requests.bareRead = request;
      }
      if (kind === 'bytes read') {
        const read = figures.result;
        figures.same = read instanceof Uint8Array && read.length === bench.bytes.length && read.every((byte, i) => byte === bench.bytes[i]);
      }
      if (kind === 'write') bench.requests.bareWrite = request;
      if (kind === 'text read') {
        figures.same = figures.result === bench.text;
        bench.requests.bareTextRead = request;
      }
      delete figures.result;
      return figures;
    },
    requests: {},
    text: folira(),
  };
  bench.textBytes = new TextEncoder().encode(bench.text);
  window.__transferBench = bench;
  return invoke('get_current_path').then(() => bench.textBytes.length);
}

// Each transfer from the page, with the span it took on the monotonic clock so that the host's main
// loop holds can be matched to it.
async function transfer(kind, path) {
  // A pause first, so that each transfer starts from a page at rest rather than in the wake of the last.
  await new Promise((resolve) => setTimeout(resolve, 500));
  const from = monotonicMs();
  const figures = await app.driver.executeScript('return window.__transferBench.run(arguments[0], arguments[1]);', kind, path);
  return { ...figures, span: [from, monotonicMs()] };
}

const textSize = await app.driver.executeScript(`return (${installTransferBench.toString()})();`);
const mainLoop = await watchMainLoop(app.child.pid);
const rounds = [];
for (let i = 0; i < 3; i++) {
  const round = {};
  round.read = await transfer('read', source);
  round.write = await transfer('write', target);
  round.bareRead = await transfer('bareRead');
  round.bytesRead = await transfer('bytes read', source);
  round.bareWrite = await transfer('bareWrite');
  round.textWrite = await transfer('text write', textTarget);
  round.textBytesWrite = await transfer('text bytes write', textBytesTarget);
  round.textRead = await transfer('text read', textTarget);
  round.bareTextRead = await transfer('bareTextRead');
  round.plainArray = await transfer('plain array', size);
  rounds.push(round);
}
await mainLoop?.stop();
for (const round of rounds) {
  for (const figures of Object.values(round)) figures.longestLoop = mainLoop ? mainLoop.longestHold(...figures.span) : NaN;
}

const copyStart = performance.now();
copyFileSync(source, copy);
const copyMs = performance.now() - copyStart;
const same = readFileSync(target).equals(bytes);
const textSame = readFileSync(textTarget).equals(readFileSync(textBytesTarget));

const pick = (key, field) => median(rounds.map((round) => round[key][field]));
const ratio = (key, floorKey) => median(rounds.map((round) => round[key].ms / round[floorKey].ms));
const line = (name, key, megabytes = size / MB) =>
  `  ${name}: ${pick(key, 'ms').toFixed(0)} ms, ${(megabytes / (pick(key, 'ms') / 1000)).toFixed(1)} MB/s; page frozen at most ${pick(key, 'longestFrame').toFixed(0)} ms, ` +
  `host main loop held at most ${mainLoop ? `${pick(key, 'longestLoop').toFixed(0)} ms` : '(perf trace unavailable)'}, longest answer to another command ${pick(key, 'longestPing').toFixed(0)} ms`;
console.log(`20 MiB through the bridge, page to page, median of ${rounds.length}`);
console.log(line('read_docx_file', 'read'));
console.log(line('bare fetch of the same request', 'bareRead'));
console.log(line(`read_docx_file as bytes (the application's own open)${rounds.every((round) => round.bytesRead.same) ? '' : ' (CONTENT DIFFERS)'}`, 'bytesRead'));
console.log(line(`write_docx_file${same ? '' : ' (CONTENT DIFFERS)'}`, 'write'));
console.log(line('bare POST of the same request', 'bareWrite'));
console.log(`  ratio read to bare fetch: ${ratio('read', 'bareRead').toFixed(2)}x; write to bare POST: ${ratio('write', 'bareWrite').toFixed(2)}x (targets ≤ 1.2x; freezes ≤ 50 ms)`);
console.log(`  ratio read as bytes to bare fetch: ${ratio('bytesRead', 'bareRead').toFixed(2)}x (the plain-array read above is the default contract for other callers)`);
console.log(`  byte answers reach callers as plain arrays of numbers by default: ${rounds.every((round) => round.read.plain)}`);
console.log(`  of the page's freeze, making an empty plain array of that length alone: ${pick('plainArray', 'ms').toFixed(0)} ms (the engine clears its ${((size * 8) / MB).toFixed(0)} MiB in one step)`);
console.log(`  plain file copy: ${copyMs.toFixed(0)} ms`);
console.log(`${(textSize / MB).toFixed(1)} MiB of .folira-like text, median of ${rounds.length}`);
console.log(line(`write_text_file${textSame ? '' : ' (CONTENT DIFFERS)'}`, 'textWrite', textSize / MB));
console.log(line('write_docx_file of the same UTF-8 bytes', 'textBytesWrite', textSize / MB));
console.log(`  ratio text write to byte write: ${ratio('textWrite', 'textBytesWrite').toFixed(2)}x`);
console.log(line(`read_text_file${rounds.every((round) => round.textRead.same) ? '' : ' (CONTENT DIFFERS)'}`, 'textRead', textSize / MB));
console.log(line('bare fetch of the same request', 'bareTextRead', textSize / MB));
console.log(`  ratio text read to bare fetch: ${ratio('textRead', 'bareTextRead').toFixed(2)}x`);

await app.driver.executeScript('setTimeout(() => window.close(), 10);');
await app.exited;
await app.stop();
for (const file of [source, target, textTarget, textBytesTarget, copy]) rmSync(file, { force: true });
for (const launch of launches) launch.app.profile.remove();
process.exit(0);
