import { describe, expect, it } from 'vitest';
import { APP_THEMES, THEME_VAR_NAMES } from './themes';

// One row per property, one column per theme, in the themes' fixed order.
const EXPECTED: [string, string, string, string, string][] = [
  ['--folira-bg', '#0a0e14', '#f6f8fa', '#000000', '#04030a'],
  ['--folira-surface', '#131820', '#ffffff', '#0a0a0a', '#0a0814'],
  ['--folira-surface-2', '#1a2029', '#eef1f4', '#161616', '#14102b'],
  ['--folira-surface-3', '#232b36', '#e2e6ea', '#222222', '#1d1838'],
  ['--folira-accent', '#22d3ee', '#0e7490', '#ffe600', '#ff00d4'],
  ['--folira-accent-2', '#7df9ff', '#06b6d4', '#ffe600', '#00fff0'],
  ['--folira-accent-fg', '#001a0e', '#ffffff', '#000000', '#04030a'],
  ['--folira-text', '#e6e6e6', '#1a1d22', '#ffffff', '#f5f0ff'],
  ['--folira-text-dim', '#b6bcc5', '#4a5260', '#e6e6e6', '#bdb0e0'],
  ['--folira-muted', '#6e7681', '#7c8593', '#bfbfbf', '#7a6a9c'],
  ['--folira-border', '#1f2730', '#d4d9de', '#ffffff', '#2a1f4a'],
  ['--folira-status-bg', 'transparent', 'transparent', 'transparent', 'transparent'],
];

describe('APP_THEMES', () => {
  it('holds the four themes in their fixed order with their labels', () => {
    expect(APP_THEMES.map(({ id, label }) => [id, label])).toEqual([
      ['dark', 'Dark'],
      ['light', 'Light'],
      ['easy', 'Easy (High Contrast)'],
      ['qiro', 'QIRO'],
    ]);
  });

  it('gives every theme the same twelve properties in the same order', () => {
    expect(THEME_VAR_NAMES).toEqual(EXPECTED.map(([name]) => name));
    for (const theme of APP_THEMES) expect(Object.keys(theme.vars)).toEqual(THEME_VAR_NAMES);
  });

  it.each(APP_THEMES.map((theme, column) => [theme.id, column + 1] as const))('%s has its values', (id, column) => {
    const theme = APP_THEMES.find((t) => t.id === id)!;
    expect(Object.entries(theme.vars)).toEqual(EXPECTED.map((row) => [row[0], row[column]]));
  });

  it('describes every theme in one line', () => {
    for (const theme of APP_THEMES) expect(theme.description).toMatch(/^[^\n]+$/);
  });
});
