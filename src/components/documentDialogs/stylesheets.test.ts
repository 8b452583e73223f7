import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { THEME_VAR_NAMES } from '../../theme';

const read = (name: string) => readFileSync(join(dirname(fileURLToPath(import.meta.url)), name), 'utf8');

describe('document dialog stylesheets', () => {
  it.each([
    ['DateTimeDialog.css', []],
    ['PrintDialog.css', ['#00000080']],
  ])('%s takes its colours from theme properties; only the shadow is fixed', (file, fixed) => {
    const stylesheet = read(file);
    const propertiesRead = new Set([...stylesheet.matchAll(/var\((--[\w-]+)\)/g)].map((m) => m[1]));
    const fixedColours = new Set([...stylesheet.matchAll(/#[0-9a-f]{3,8}\b/gi)].map((m) => m[0]));
    expect([...propertiesRead].filter((name) => !(THEME_VAR_NAMES as readonly string[]).includes(name))).toEqual([]);
    expect(propertiesRead.size).toBeGreaterThan(0);
    expect([...fixedColours]).toEqual(fixed);
  });
});
