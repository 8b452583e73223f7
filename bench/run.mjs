// The editor benchmark in the real browser view: `make bench`.
// Loads a generated document of about 100,000 words and prints the timings.
import { launchApp } from '../tests/e2e/harness.mjs';
import { buildBenchDocument, measureEditor } from './workload.mjs';

const app = await launchApp();
try {
  const figures = await app.driver.executeScript(
    `const build = ${buildBenchDocument.toString()};
     const measure = ${measureEditor.toString()};
     // The page lays out the editor's blocks only when asked where one of them is: ask for the last.
     const settle = () => window.__foliraEditor.raw.view.dom.lastElementChild?.getBoundingClientRect();
     return Object.entries(measure(window.__foliraEditor, build(), settle));`,
  );
  console.log('editor benchmark (WebKitGTK browser view, layout included)');
  for (const [name, value] of figures) console.log(`  ${name}: ${value}`);
} finally {
  // A browser process may still be writing into the temporary profile; its cleanup is not the figure.
  await app.close().catch((error) => console.warn(`cleanup: ${error.message}`));
}
// The virtual screen stays open until the process exits; end it here rather than wait.
process.exit(0);
