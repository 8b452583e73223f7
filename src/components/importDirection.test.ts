import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';
import { describe, expect, it } from 'vitest';

// The window's layers point one way: the commands declare what the window can do, the session
// keeps the document, and the components draw what they are handed, taking at most types from either.
const SRC = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const folder = (name: string) => join(SRC, name);

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

const isTest = (file: string) => /\.test\.tsx?$/.test(file);

interface ImportLine {
  file: string;
  /** The imported module's path, relative to src/ ("commands/app/context"). */
  target: string;
  typeOnly: boolean;
}

/** Every import and re-export of the file that names a module of the page. */
function importsOf(file: string, text = readFileSync(file, 'utf8')): ImportLine[] {
  const source = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, false);
  const lines: ImportLine[] = [];
  for (const statement of source.statements) {
    let specifier: ts.Expression | undefined;
    let typeOnly = false;
    if (ts.isImportDeclaration(statement)) {
      specifier = statement.moduleSpecifier;
      const clause = statement.importClause;
      const named = clause?.namedBindings;
      typeOnly =
        clause !== undefined &&
        (clause.isTypeOnly ||
          (clause.name === undefined && named !== undefined && ts.isNamedImports(named) && named.elements.length > 0 && named.elements.every((e) => e.isTypeOnly)));
    } else if (ts.isExportDeclaration(statement) && statement.moduleSpecifier) {
      specifier = statement.moduleSpecifier;
      const clause = statement.exportClause;
      typeOnly =
        statement.isTypeOnly ||
        (clause !== undefined && ts.isNamedExports(clause) && clause.elements.length > 0 && clause.elements.every((e) => e.isTypeOnly));
    }
    if (!specifier || !ts.isStringLiteral(specifier) || !specifier.text.startsWith('.')) continue;
    const target = relative(SRC, resolve(dirname(file), specifier.text));
    lines.push({ file: relative(SRC, file), target, typeOnly });
  }
  return lines;
}

const within = (target: string, ...folders: string[]) => folders.some((name) => target === name || target.startsWith(`${name}/`));

describe('the direction of imports between the page folders', () => {
  it('components take nothing but types from the commands and the session', () => {
    const crossing = sourceFiles(folder('components'))
      .filter((file) => !isTest(file))
      .flatMap((file) => importsOf(file))
      .filter((line) => within(line.target, 'app', 'commands') && !line.typeOnly);
    expect(crossing).toEqual([]);
  });

  it('neither the commands nor the session import from the components', () => {
    const upward = [...sourceFiles(folder('commands')), ...sourceFiles(folder('app'))]
      .flatMap((file) => importsOf(file))
      .filter((line) => within(line.target, 'components'));
    expect(upward).toEqual([]);
  });

  it.each([
    ["import type { A } from '../app/a';", true],
    ["import { type A, type B } from '../app/a';", true],
    ["export type { A } from '../app/a';", true],
    ["import { type A, b } from '../app/a';", false],
    ["import { b } from '../app/a';", false],
    ["import '../app/a';", false],
    ["export * from '../app/a';", false],
  ])('reads %s as type-only: %s', (text, typeOnly) => {
    expect(importsOf(join(folder('components'), 'sample.ts'), text)).toEqual([{ file: 'components/sample.ts', target: 'app/a', typeOnly }]);
  });
});
