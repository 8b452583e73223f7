// The large documents the typing and memory benchmarks work on, and their peers in a bare WebKitGTK
// window of their own (bench/bare-window.c): the same text as a plain editable page, and that page
// made editable by the editing library alone (bench/bare-editor).
//
// Each document is written by the application as .docx, opened again through the .docx open users go
// through, and saved from there as .folira and as the plain pages, so all of them hold the same text.

import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchApp } from '../tests/e2e/harness.mjs';
import { makePng } from './noise-png.mjs';
import { processTree } from './process-memory.mjs';
import { buildBenchDocument } from './workload.mjs';

export const BARE_WINDOW_BINARY = new URL('../build/folira-bench-bare-window', import.meta.url).pathname;
const BARE_EDITOR_SCRIPT = new URL('../build/bench-bare-editor/bare-editor.js', import.meta.url).href;
const PICTURES = 20;
// Saving and opening hundreds of thousands of words takes seconds, more on a busy machine.
const SCRIPT_TIMEOUT_MS = 600000;

// Page side: the generated document with photographs in place of its placeholder pictures.
export function showDocument(build, words, pictures) {
  const doc = build(words, pictures.length);
  let next = 0;
  const visit = (node) => {
    if (node.type === 'image') node.attrs = { src: pictures[next++], alt: node.attrs.alt };
    (node.content ?? []).forEach(visit);
  };
  visit(doc);
  window.__foliraEditor.setContentAtomic(doc);
}

// Page side: the editor's text as a plain page, with every style rule of the application and the
// editor's ancestors as empty boxes of the same classes, so that the same rules lay it out.
export function plainPageHtml() {
  const dom = window.__foliraEditor.raw.view.dom;
  const rules = [...document.styleSheets].flatMap((sheet) => {
    try {
      return [...sheet.cssRules].map((rule) => rule.cssText);
    } catch {
      return [];
    }
  });
  const attributes = (element, skip = []) =>
    [...element.attributes]
      .filter((attribute) => !skip.includes(attribute.name))
      .map((attribute) => ` ${attribute.name}="${attribute.value.replace(/&/g, '&amp;').replace(/"/g, '&quot;')}"`)
      .join('');
  let html = `<div${attributes(dom)}>${window.__foliraEditor.getHTML()}</div>`;
  for (let element = dom.parentElement; element && element !== document.body; element = element.parentElement) {
    html = `<${element.localName}${attributes(element)}>${html}</${element.localName}>`;
  }
  return (
    `<!doctype html><html${attributes(document.documentElement)}><head><meta charset="utf-8"><title>plain page</title>` +
    `<style>${rules.join('\n').replace(/<\/style/gi, '<\\/style')}</style></head><body${attributes(document.body)}>${html}</body></html>`
  );
}

/**
 * Writes `<name>.docx`, `<name>.folira`, `<name>.html` (the plain page) and `<name>-editor.html` (the
 * plain page with the editing library alone) of about `words` words with 20 photographs into `dir`;
 * answers their paths.
 */
export async function prepareDocument(dir, name, words) {
  const pictures = Array.from({ length: PICTURES }, (_, i) => `data:image/png;base64,${makePng(640, 480, i + 1).toString('base64')}`);
  const paths = { docx: join(dir, `${name}.docx`), folira: join(dir, `${name}.folira`), plainPage: join(dir, `${name}.html`), editorPage: join(dir, `${name}-editor.html`) };
  const app = await launchApp();
  try {
    await app.driver.manage().setTimeouts({ script: SCRIPT_TIMEOUT_MS });
    const run = (script, ...args) => app.driver.executeScript(script, ...args);
    await run(`(${showDocument.toString()})(${buildBenchDocument.toString()}, arguments[0], arguments[1]);`, words, pictures);
    await run('return window.__foliraFile.saveDocumentToPath(arguments[0]);', paths.docx);
    await run('return window.__foliraApp.flows.handleOpenPath(arguments[0]);', paths.docx);
    await run('return window.__foliraFile.saveDocumentToPath(arguments[0]);', paths.folira);
    const plainPage = await run(`return (${plainPageHtml.toString()})();`);
    writeFileSync(paths.plainPage, plainPage);
    writeFileSync(paths.editorPage, plainPage.replace(/<\/body><\/html>$/, `<script src="${BARE_EDITOR_SCRIPT}"></script></body></html>`));
    paths.words = await run('return window.__foliraEditor.getText().split(/\\s+/).filter(Boolean).length;');
  } finally {
    await app.close().catch((error) => console.warn(`cleanup: ${error.message}`));
  }
  return paths;
}

/** The application, started afresh (with `profile`, when given), with `path` opened as a user opens it. */
export async function openInApplication(path, profile) {
  const app = await launchApp({ profile });
  try {
    await app.driver.manage().setTimeouts({ script: SCRIPT_TIMEOUT_MS });
    await app.driver.executeScript('return window.__foliraApp.flows.handleOpenPath(arguments[0]);', path);
    await app.driver.wait(
      () => app.driver.executeScript('return window.__foliraApp.session().currentPath === arguments[0];', path),
      120000,
      `the application did not open ${path}`,
    );
  } catch (error) {
    await app.close().catch(() => {});
    throw error;
  }
  return app;
}

/** `page` in a bare WebKitGTK window (started with `profile`, when given), once `isReady` (a page-side expression) holds. */
export function openInBareWindow(page, isReady, failure, profile) {
  return launchApp({
    profile,
    binary: BARE_WINDOW_BINARY,
    args: [pathToFileURL(page).href],
    ready: (driver) => driver.wait(() => driver.executeScript(`return ${isReady};`), 120000, failure),
  });
}

/** The plain page in a bare WebKitGTK window, once it has loaded. */
export const openBareWindow = (plainPage, profile) => openInBareWindow(plainPage, "document.readyState === 'complete'", 'the plain page did not load', profile);

/** The plain page with the editing library alone in a bare WebKitGTK window, once the editor has started. */
export const openBareEditor = (editorPage, profile) =>
  openInBareWindow(editorPage, "document.readyState === 'complete' && window.__bareEditor !== undefined", 'the editing library did not start on the plain page', profile);

/** The browser view's page process below `pid`. */
export function webProcessBelow(pid) {
  const found = processTree(pid).find((id) => {
    try {
      return readFileSync(`/proc/${id}/comm`, 'utf8').startsWith('WebKitWebProces');
    } catch {
      return false;
    }
  });
  if (!found) throw new Error(`no page process below ${pid}`);
  return found;
}

/** Processor time a process has used so far, in milliseconds. */
export function cpuMs(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  // utime and stime, in clock ticks of 10 ms.
  return (Number(fields[11]) + Number(fields[12])) * 10;
}

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

export const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN;
};

/** How busy the machine is: the load average over the last minute against the processors. */
export function machineLoad() {
  const [one] = readFileSync('/proc/loadavg', 'utf8').split(' ');
  return `load average ${one} on ${readdirSync('/sys/devices/system/cpu').filter((name) => /^cpu\d+$/.test(name)).length} processors`;
}
