// Runs the editor benchmark without a browser: `npx vite-node bench/jsdom.ts`.
// jsdom does no layout, so these figures show the engine's own work only.
import { installJsdomGlobals } from './jsdom-environment';

const dom = installJsdomGlobals();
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
