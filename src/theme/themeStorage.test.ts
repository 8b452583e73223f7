import { afterEach, describe, expect, it, vi } from 'vitest';
import { THEME_STORAGE_KEY, getStoredTheme } from './themeStorage';

afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

describe('getStoredTheme', () => {
  it.each([
    ['dark', 'dark'],
    ['light', 'light'],
    ['easy', 'easy'],
    ['qiro', 'qiro'],
    ['Light', 'dark'],
    ['QIRO', 'dark'],
    [' light', 'dark'],
    ['', 'dark'],
    ['blue', 'dark'],
    ['toString', 'dark'],
  ])('reads %j as %s', (stored, expected) => {
    localStorage.setItem(THEME_STORAGE_KEY, stored);
    expect(getStoredTheme()).toBe(expected);
  });

  it('falls back to dark when nothing is stored', () => {
    expect(getStoredTheme()).toBe('dark');
  });

  it('falls back to dark when the storage throws on reading', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    expect(getStoredTheme()).toBe('dark');
  });

  it('falls back to dark when the storage itself is unavailable', () => {
    vi.spyOn(window, 'localStorage', 'get').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    expect(getStoredTheme()).toBe('dark');
  });
});
