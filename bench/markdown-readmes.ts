// Markdown written by hand, opened and saved: `npx vite-node bench/markdown-readmes.ts [folder] [--differences dir]`.
// Takes every README.md of the packages in node_modules (or under the folder given), each
// distinct text once, opens it in the real editor (jsdom), saves it, and asks pandoc whether
// the saved file renders as the original did. Prints how many render the same, how many
// change with their changes named at open, and how many change without a word.
// Pandoc's HTML is compared in the form `renderedAlike` gives it. With --differences,
// each file that renders otherwise leaves its HTML before and after, and its saved Markdown, there.
import { execFile } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { renderedAlike } from '../src/file/testing/rendered-html';
import { mountEditorInJsdom } from './jsdom-environment';

const run = promisify(execFile);

function readmesUnder(root: string): string[] {
  const found: string[] = [];
  const visit = (dir: string, depth: number) => {
    for (const name of readdirSync(dir).sort()) {
      const path = join(dir, name);
      if (/^readme\.md$/i.test(name) && statSync(path).isFile()) found.push(path);
      else if (depth > 0 && name !== 'node_modules' && statSync(path).isDirectory()) visit(path, depth - 1);
    }
  };
  visit(root, 2);
  return found;
}

async function html(markdown: string): Promise<string> {
  const child = run('pandoc', ['-f', 'gfm', '-t', 'html', '--wrap=none'], { maxBuffer: 64 * 1024 * 1024 });
  child.child.stdin!.end(markdown);
  return renderedAlike((await child).stdout);
}

const editor = await mountEditorInJsdom();
const { jsonToMarkdown, readMarkdownFile } = await import('../src/file/conversions');

const args = process.argv.slice(2);
const flag = args.indexOf('--differences');
const differences = flag >= 0 ? args.splice(flag, 2)[1] : undefined;
const root = args[0] ?? 'node_modules';
const seen = new Set<string>();
const results: { path: string; same: boolean; named: string[] }[] = [];
for (const path of readmesUnder(root)) {
  const original = readFileSync(path, 'utf8');
  if (original.trim() === '' || seen.has(original)) continue;
  seen.add(original);
  const opened = readMarkdownFile(original);
  editor.setContentAtomic(opened.doc);
  const saved = jsonToMarkdown(editor.getJSON(), opened.aside);
  const [before, after] = await Promise.all([html(original), html(saved)]);
  results.push({ path, same: before === after, named: opened.leftOut ? Object.keys(opened.leftOut) : [] });
  if (before !== after && differences) {
    const name = join(differences, path.replace(/[\\/]/g, '_'));
    mkdirSync(differences, { recursive: true });
    writeFileSync(`${name}.before.html`, before);
    writeFileSync(`${name}.after.html`, after);
    writeFileSync(`${name}.saved.md`, saved);
  }
}
editor.destroy();

const same = results.filter((r) => r.same);
const named = results.filter((r) => !r.same && r.named.length > 0);
const silent = results.filter((r) => !r.same && r.named.length === 0);
const namedNeedlessly = same.filter((r) => r.named.length > 0);
console.log(`Markdown open and save: ${results.length} distinct READMEs under ${root}, pandoc gfm to HTML before and after`);
console.log(`  render the same:                 ${same.length}`);
console.log(`    of which Save would still ask: ${namedNeedlessly.length}`);
console.log(`  change, named at open:           ${named.length}`);
console.log(`  change without a word:           ${silent.length}`);
const kinds = new Map<string, number>();
for (const { named: names } of results) for (const name of names) kinds.set(name, (kinds.get(name) ?? 0) + 1);
for (const [kind, count] of [...kinds].sort((a, b) => b[1] - a[1])) console.log(`  named at open, ${kind}: ${count}`);
for (const { path } of silent) console.log(`  changed without a word: ${path}`);
process.exit(0);
