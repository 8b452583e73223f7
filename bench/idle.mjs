// What an idle window costs: the page process's processor time while nobody touches the window, under
// WebKit's default renderer (DMABUF, which composites in software where there is no GPU, as here under
// Xvfb and on virtual machines and remote desktops) and with it turned off, for an empty document, a
// document with one picture selected (its resize handles shown), and the same host serving a bare page.
// Prints figures; asserts nothing.

import { readFileSync } from 'node:fs';
import { AUTOMATION_BINARY, launchDirect, makeProfile, PRODUCT_BINARY, webProcessOf } from '../tests/e2e/harness.mjs';
import { makePng } from './noise-png.mjs';

const BARE_PAGE_BINARY = new URL('../build/qiro-folira-bare-page', import.meta.url).pathname;
/** Long enough for the start (the page's chunks, the splash's fade) to be over. */
const SETTLE_MS = 10000;
const MEASURE_MS = 10000;
const TICKS_PER_SECOND = 100;
const PICTURE = `data:image/png;base64,${makePng(1200, 800, 7).toString('base64')}`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** User and system time of a process so far, in clock ticks. */
function cpuTicks(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return Number(fields[11]) + Number(fields[12]);
}

/** The page process's share of one core while the window sits idle, in per cent. */
async function idleShare(pid) {
  await sleep(SETTLE_MS);
  const before = cpuTicks(pid);
  const started = Date.now();
  await sleep(MEASURE_MS);
  return ((cpuTicks(pid) - before) / TICKS_PER_SECOND / ((Date.now() - started) / 1000)) * 100;
}

function profileFor(renderer) {
  const profile = makeProfile();
  if (renderer === 'default') delete profile.env.WEBKIT_DISABLE_DMABUF_RENDERER;
  return profile;
}

/** An empty document or the bare page, with no automation attached. */
async function measureUntouched(renderer, binary) {
  const profile = profileFor(renderer);
  const app = await launchDirect({ binary, profile, attach: false });
  try {
    let web = null;
    for (const deadline = Date.now() + 20000; !web && Date.now() < deadline; await sleep(100)) web = webProcessOf(app.child.pid);
    return await idleShare(web);
  } finally {
    await app.stop();
    profile.remove();
  }
}

/** A document with one picture, selected so its handles show; set up through automation. */
async function measureWithPicture(renderer) {
  const profile = profileFor(renderer);
  const app = await launchDirect({ binary: AUTOMATION_BINARY, profile });
  try {
    await app.driver.executeScript(
      `const editor = window.__foliraEditor;
       editor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph', content: [
         { type: 'text', text: 'A picture: ' }, { type: 'image', attrs: { src: arguments[0], width: 600, height: 400 } }] }] });
       editor.raw.commands.setNodeSelection(12);
       editor.raw.view.focus();
       await document.querySelector('.ProseMirror img').decode();
       for (let i = 0; i < 100 && !document.querySelector('.img-resize-overlay'); i++) await new Promise((r) => setTimeout(r, 50));
       if (!document.querySelector('.img-resize-overlay')) throw new Error('the picture is not selected');`,
      PICTURE,
    );
    return await idleShare(webProcessOf(app.child.pid));
  } finally {
    await app.stop();
    profile.remove();
  }
}

const PAGES = {
  'empty document': (renderer) => measureUntouched(renderer, PRODUCT_BINARY),
  'one picture, selected': measureWithPicture,
  'bare page in the same host': (renderer) => measureUntouched(renderer, BARE_PAGE_BINARY),
};

console.log(`idle page process, share of one core over ${MEASURE_MS / 1000} s after ${SETTLE_MS / 1000} s of rest`);
for (const renderer of ['default', 'DMABUF off']) {
  const label = renderer === 'default' ? 'default renderer (DMABUF)' : 'WEBKIT_DISABLE_DMABUF_RENDERER=1';
  for (const [page, measure] of Object.entries(PAGES)) {
    console.log(`  ${label}, ${page}: ${(await measure(renderer)).toFixed(1)} %`);
  }
}
