import { afterEach, describe, expect, it, vi } from 'vitest';
import { applyStoredTheme, applyTheme } from './applyTheme';
import { APP_THEMES, THEME_VAR_NAMES, type ThemeId } from './themes';
import { THEME_STORAGE_KEY } from './themeStorage';

const root = document.documentElement;
const appliedVars = () => Object.fromEntries(THEME_VAR_NAMES.map((name) => [name, root.style.getPropertyValue(name)]));

afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
  root.removeAttribute('style');
  root.removeAttribute('data-theme');
});

describe('applyTheme', () => {
  it.each(APP_THEMES.map((theme) => [theme.id, theme] as const))(
    '%s writes all twelve properties, marks the root and stores its id',
    (id, theme) => {
      applyTheme(id);
      expect(appliedVars()).toEqual(theme.vars);
      expect(root.dataset.theme).toBe(id);
      expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe(id);
    },
  );

  it('restores every property when switching back from light to dark', () => {
    applyTheme('light');
    applyTheme('dark');
    expect(appliedVars()).toEqual(APP_THEMES[0].vars);
  });

  it('leaves everything as it was for an unknown id', () => {
    applyTheme('qiro');
    applyTheme('sepia' as ThemeId);
    expect(appliedVars()).toEqual(APP_THEMES[3].vars);
    expect(root.dataset.theme).toBe('qiro');
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('qiro');
  });

  it('still applies the theme when the storage refuses to write', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(() => applyTheme('easy')).not.toThrow();
    expect(appliedVars()).toEqual(APP_THEMES[2].vars);
  });
});

describe('applyStoredTheme', () => {
  it.each([
    [null, 'dark'],
    ['easy', 'easy'],
    ['Easy', 'dark'],
    ['', 'dark'],
  ])('with %j stored applies and stores %s', (stored, expected) => {
    if (stored !== null) localStorage.setItem(THEME_STORAGE_KEY, stored);
    expect(applyStoredTheme()).toBe(expected);
    expect(root.dataset.theme).toBe(expected);
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe(expected);
  });
});
