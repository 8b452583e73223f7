// Runs the editor benchmark without a browser: `npx vite-node bench/jsdom.ts`.
// jsdom does no layout, so these figures show the engine's own work only.
import { JSDOM } from 'jsdom';

const dom = new JSDOM('<!doctype html><html><body></body></html>', { pretendToBeVisual: true });
const globals = dom.window as unknown as Record<string, unknown>;
for (const name of ['window', 'document', 'navigator', 'Node', 'Element', 'HTMLElement', 'Text', 'DocumentFragment',
  'MutationObserver', 'getComputedStyle', 'requestAnimationFrame', 'cancelAnimationFrame', 'KeyboardEvent', 'Event', 'DOMParser']) {
  Object.defineProperty(globalThis, name, { value: globals[name], configurable: true, writable: true });
}
const RangeClass = dom.window.Range.prototype as unknown as Record<string, unknown>;
RangeClass.getBoundingClientRect = () => ({ top: 0, left: 0, right: 0, bottom: 0, width: 0, height: 0 });
RangeClass.getClientRects = () => [];
dom.window.document.elementFromPoint = () => null;

const { mountEditor } = await import('../src/engine');
const { buildBenchDocument, measureEditor } = await import('./workload.mjs');

const host = dom.window.document.createElement('div');
dom.window.document.body.appendChild(host);
const editor = mountEditor(host);
const figures = measureEditor(editor, buildBenchDocument(), () => {});
console.log('editor benchmark (jsdom, no layout)');
for (const [name, value] of Object.entries(figures)) console.log(`  ${name}: ${value}`);
editor.destroy();
process.exit(0);
