// Markdown written by hand, opened and saved: `npx vite-node bench/markdown-readmes.ts [folder]`.
// Takes every README.md of the packages in node_modules (or under the folder given), each
// distinct text once, opens it in the real editor (jsdom), saves it, and asks pandoc whether
// the saved file renders as the original did. Prints how many render the same, how many
// change with their changes named at open, and how many change without a word.
// A link and emphasis around the same words render alike in either nesting, which the editor
// does not keep: pandoc's HTML is compared with emphasis outside such links.
import { execFile } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { installJsdomGlobals } from './jsdom-environment';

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
  return (await child).stdout.replace(/<a ([^>]*)><(em|strong|del)>((?:(?!<\/?a[ >])[\s\S])*?)<\/\2><\/a>/g, '<$2><a $1>$3</a></$2>');
}

const dom = installJsdomGlobals();
const { mountEditor } = await import('../src/engine');
const { jsonToMarkdown, readMarkdownFile } = await import('../src/file/conversions');
const host = dom.window.document.createElement('div');
dom.window.document.body.appendChild(host);
const editor = mountEditor(host);

const root = process.argv[2] ?? 'node_modules';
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
  if (before !== after && process.env.MARKDOWN_DIFFS) {
    const { mkdirSync, writeFileSync } = await import('node:fs');
    const key = path.replace(/[\\/]/g, '_');
    mkdirSync(process.env.MARKDOWN_DIFFS, { recursive: true });
    writeFileSync(join(process.env.MARKDOWN_DIFFS, `${key}.before.html`), before);
    writeFileSync(join(process.env.MARKDOWN_DIFFS, `${key}.after.html`), after);
    writeFileSync(join(process.env.MARKDOWN_DIFFS, `${key}.saved.md`), saved);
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
