/** The four colour themes of the window chrome; the document page keeps its own colours. */

export type ThemeId = 'dark' | 'light' | 'easy' | 'qiro';

/** The twelve custom properties every theme sets, in the order they are written. */
export const THEME_VAR_NAMES = [
  '--folira-bg',
  '--folira-surface',
  '--folira-surface-2',
  '--folira-surface-3',
  '--folira-accent',
  '--folira-accent-2',
  '--folira-accent-fg',
  '--folira-text',
  '--folira-text-dim',
  '--folira-muted',
  '--folira-border',
  '--folira-status-bg',
] as const;

export type ThemeVarName = (typeof THEME_VAR_NAMES)[number];

export interface ThemeDef {
  id: ThemeId;
  label: string;
  description: string;
  vars: Readonly<Record<ThemeVarName, string>>;
}

export const APP_THEMES: readonly ThemeDef[] = [
  {
    id: 'dark',
    label: 'Dark',
    description: 'Cyan accents on near-black panels.',
    vars: {
      '--folira-bg': '#0a0e14',
      '--folira-surface': '#131820',
      '--folira-surface-2': '#1a2029',
      '--folira-surface-3': '#232b36',
      '--folira-accent': '#22d3ee',
      '--folira-accent-2': '#7df9ff',
      '--folira-accent-fg': '#001a0e',
      '--folira-text': '#e6e6e6',
      '--folira-text-dim': '#b6bcc5',
      '--folira-muted': '#6e7681',
      '--folira-border': '#1f2730',
      '--folira-status-bg': 'transparent',
    },
  },
  {
    id: 'light',
    label: 'Light',
    description: 'White panels with teal accents and a grey desk around the page.',
    vars: {
      '--folira-bg': '#f6f8fa',
      '--folira-surface': '#ffffff',
      '--folira-surface-2': '#eef1f4',
      '--folira-surface-3': '#e2e6ea',
      '--folira-accent': '#0e7490',
      '--folira-accent-2': '#06b6d4',
      '--folira-accent-fg': '#ffffff',
      '--folira-text': '#1a1d22',
      '--folira-text-dim': '#4a5260',
      '--folira-muted': '#7c8593',
      '--folira-border': '#d4d9de',
      '--folira-status-bg': 'transparent',
    },
  },
  {
    id: 'easy',
    label: 'Easy (High Contrast)',
    description: 'Yellow on black with white borders and larger menus.',
    vars: {
      '--folira-bg': '#000000',
      '--folira-surface': '#0a0a0a',
      '--folira-surface-2': '#161616',
      '--folira-surface-3': '#222222',
      '--folira-accent': '#ffe600',
      '--folira-accent-2': '#ffe600',
      '--folira-accent-fg': '#000000',
      '--folira-text': '#ffffff',
      '--folira-text-dim': '#e6e6e6',
      '--folira-muted': '#bfbfbf',
      '--folira-border': '#ffffff',
      '--folira-status-bg': 'transparent',
    },
  },
  {
    id: 'qiro',
    label: 'QIRO',
    description: 'Magenta and cyan neon on deep violet.',
    vars: {
      '--folira-bg': '#04030a',
      '--folira-surface': '#0a0814',
      '--folira-surface-2': '#14102b',
      '--folira-surface-3': '#1d1838',
      '--folira-accent': '#ff00d4',
      '--folira-accent-2': '#00fff0',
      '--folira-accent-fg': '#04030a',
      '--folira-text': '#f5f0ff',
      '--folira-text-dim': '#bdb0e0',
      '--folira-muted': '#7a6a9c',
      '--folira-border': '#2a1f4a',
      '--folira-status-bg': 'transparent',
    },
  },
];

export const DEFAULT_THEME: ThemeId = 'dark';

export function findTheme(id: string): ThemeDef | undefined {
  return APP_THEMES.find((theme) => theme.id === id);
}
