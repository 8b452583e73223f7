// Memory a large document holds once opened: the application opening it from .docx and from .folira,
// and the same text as a plain page in a bare WebKitGTK window. Each in a fresh window, measured
// a while after the open (what the open leaves behind and keeps); the three take turns. Prints
// figures; asserts nothing.
//
//   node bench/open-memory.mjs [rounds] [seconds after the open]

import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { machineLoad, median, openBareWindow, openInApplication, prepareDocument } from './large-documents.mjs';
import { processTreeMemory } from './process-memory.mjs';

const ROUNDS = Number(process.argv[2] ?? 3);
const SETTLE_MS = Number(process.argv[3] ?? 30) * 1000;

async function memoryAfter(open) {
  const window = await open();
  try {
    await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
    return processTreeMemory(window.pid);
  } finally {
    await window.close().catch((error) => console.warn(`cleanup: ${error.message}`));
  }
}

const dir = mkdtempSync(join(tmpdir(), 'folira-memory-'));
const loads = [machineLoad()];
try {
  const document = await prepareDocument(dir, 'large', 300000);
  const sides = {
    docx: () => openInApplication(document.docx),
    folira: () => openInApplication(document.folira),
    plain: () => openBareWindow(document.plainPage),
  };
  const figures = { docx: [], folira: [], plain: [] };
  for (let round = 0; round < ROUNDS; round++) {
    const order = Object.keys(sides);
    for (let i = 0; i < round; i++) order.push(order.shift());
    for (const side of order) figures[side].push(await memoryAfter(sides[side]));
    loads.push(machineLoad());
  }
  const pick = (side, field) => median(figures[side].map((memory) => memory[field]));
  const mb = (side) => `RSS ${pick(side, 'rssMB').toFixed(0)} MB, PSS ${pick(side, 'pssMB').toFixed(0)} MB`;
  const ratio = (side, peer, field) => median(figures[side].map((memory, i) => memory[field] / figures[peer][i][field])).toFixed(2);
  console.log(`memory ${SETTLE_MS / 1000} s after opening ${document.words} words with 20 pictures, each window's own processes, median of ${ROUNDS} alternating rounds (${loads.join('; ')})`);
  console.log(`  application, opened from .docx:   ${mb('docx')}`);
  console.log(`  application, opened from .folira: ${mb('folira')}`);
  console.log(`  plain page, bare window:          ${mb('plain')}`);
  console.log(`  ratio .docx open to .folira open: RSS ${ratio('docx', 'folira', 'rssMB')}x, PSS ${ratio('docx', 'folira', 'pssMB')}x (target ≤ 1.2x)`);
  console.log(`  ratio to the plain page: .docx open PSS ${ratio('docx', 'plain', 'pssMB')}x, .folira open PSS ${ratio('folira', 'plain', 'pssMB')}x`);
} finally {
  rmSync(dir, { recursive: true, force: true });
}
process.exit(0);
