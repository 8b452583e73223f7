// Runs the editor benchmark without a browser: `npx vite-node bench/jsdom.ts`.
// jsdom does no layout, so these figures show the engine's own work only.
import { mountEditorInJsdom } from './jsdom-environment';

const editor = await mountEditorInJsdom();
const { buildBenchDocument, measureEditor } = await import('./workload.mjs');
const figures = measureEditor(editor, buildBenchDocument(), () => {});
console.log('editor benchmark (jsdom, no layout)');
for (const [name, value] of Object.entries(figures)) console.log(`  ${name}: ${value}`);
editor.destroy();
process.exit(0);
