import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { THEME_VAR_NAMES } from '../theme';

const read = (name: string) => readFileSync(join(dirname(fileURLToPath(import.meta.url)), name), 'utf8');
const allowed: readonly string[] = [...THEME_VAR_NAMES, '--folira-font-mono'];

describe('status bar and sidebar stylesheets', () => {
  it.each([
    ['StatusBar.css', []],
    ['Sidebar.css', ['#0000004d', '#22d3ee', '#c0392b', '#fff']],
  ])('%s takes its colours from theme properties except the fixed ones', (file, fixed) => {
    const stylesheet = read(file);
    const propertiesRead = new Set([...stylesheet.matchAll(/var\((--[\w-]+)/g)].map((m) => m[1]));
    const fixedColours = new Set([...stylesheet.matchAll(/#[0-9a-f]{3,8}\b/gi)].map((m) => m[0]));
    expect([...propertiesRead].filter((name) => !allowed.includes(name))).toEqual([]);
    expect([...fixedColours]).toEqual(fixed);
  });
});
