import './themeRules.css';

export { APP_THEMES, DEFAULT_THEME, THEME_VAR_NAMES, findTheme } from './themes';
export type { ThemeDef, ThemeId, ThemeVarName } from './themes';
export { THEME_STORAGE_KEY, getStoredTheme } from './themeStorage';
export { applyStoredTheme, applyTheme } from './applyTheme';
export { ThemePopover } from './ThemePopover';
export type { ThemePopoverProps } from './ThemePopover';
