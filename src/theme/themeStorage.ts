import { DEFAULT_THEME, findTheme, type ThemeId } from './themes';

export const THEME_STORAGE_KEY = 'folira.theme';

/** The stored theme when it is exactly one of the four ids; the default otherwise. */
export function getStoredTheme(): ThemeId {
  try {
    const stored = window.localStorage.getItem(THEME_STORAGE_KEY);
    return (stored !== null && findTheme(stored)?.id) || DEFAULT_THEME;
  } catch {
    return DEFAULT_THEME;
  }
}

/** Remembers the choice; a storage that refuses keeps the theme for this run only. */
export function storeTheme(id: ThemeId): void {
  try {
    window.localStorage.setItem(THEME_STORAGE_KEY, id);
  } catch {
    // Nothing to tell the user: the theme is already applied.
  }
}
