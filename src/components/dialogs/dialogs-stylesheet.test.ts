import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { THEME_VAR_NAMES } from '../../theme';

const stylesheet = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'dialogs.css'), 'utf8');

describe('dialog stylesheet', () => {
  it('takes its chrome colours from theme properties; only the shade behind and the shadow are fixed', () => {
    const propertiesRead = new Set([...stylesheet.matchAll(/var\((--[\w-]+)\)/g)].map((m) => m[1]));
    const fixedColours = new Set([...stylesheet.matchAll(/#[0-9a-f]{3,8}\b/gi)].map((m) => m[0]));
    expect([...propertiesRead].filter((name) => !(THEME_VAR_NAMES as readonly string[]).includes(name))).toEqual([]);
    expect(propertiesRead.size).toBeGreaterThan(0);
    expect([...fixedColours].sort()).toEqual(['#00000080', '#0000008c']);
  });
});
