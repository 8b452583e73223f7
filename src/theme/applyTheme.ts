import { THEME_VAR_NAMES, findTheme, type ThemeId } from './themes';
import { getStoredTheme, storeTheme } from './themeStorage';

/**
 * Writes the theme's properties on the document element, marks the element with
 * the theme id and remembers the choice. An unknown id changes nothing.
 */
export function applyTheme(id: ThemeId): void {
  const theme = findTheme(id);
  if (!theme) return;
  const root = document.documentElement;
  for (const name of THEME_VAR_NAMES) root.style.setProperty(name, theme.vars[name]);
  root.dataset.theme = theme.id;
  storeTheme(theme.id);
}

/** Applies the remembered theme at start-up and answers its id. */
export function applyStoredTheme(): ThemeId {
  const id = getStoredTheme();
  applyTheme(id);
  return id;
}
