import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { testContainer, testRoot, useTestRoot } from '../testing/reactTestRoot';
import { ThemePopover } from './ThemePopover';
import { APP_THEMES, type ThemeId } from './themes';
import { THEME_STORAGE_KEY } from './themeStorage';

useTestRoot();

afterEach(() => {
  document.documentElement.removeAttribute('style');
  localStorage.clear();
});

function render(currentTheme: ThemeId = 'dark') {
  const onThemeChange = vi.fn();
  act(() => testRoot().render(<ThemePopover currentTheme={currentTheme} onThemeChange={onThemeChange} />));
  const trigger = testContainer().querySelector<HTMLButtonElement>('.settings-popover__trigger')!;
  const panel = () => testContainer().querySelector('.settings-popover__panel');
  const themeButtons = () => [...testContainer().querySelectorAll<HTMLButtonElement>('.settings-popover__theme')];
  return { onThemeChange, trigger, panel, themeButtons };
}

const click = (element: Element) => act(() => element.dispatchEvent(new MouseEvent('click', { bubbles: true })));
const press = (element: Element) => act(() => element.dispatchEvent(new MouseEvent('mousedown', { bubbles: true })));

describe('ThemePopover', () => {
  it('starts closed behind a trigger named "Theme"', () => {
    const { trigger, panel } = render();
    expect(trigger.type).toBe('button');
    expect(trigger.getAttribute('aria-label')).toBe('Theme');
    expect(trigger.title).toBe('Theme');
    expect(trigger.querySelectorAll('circle')).toHaveLength(4);
    expect(panel()).toBeNull();
  });

  it.each(APP_THEMES.map((theme) => [theme.id] as const))('lists the four themes with %s marked current', (current) => {
    const { trigger, panel, themeButtons } = render(current);
    click(trigger);
    expect(panel()!.querySelector('.settings-popover__header')!.textContent).toBe('Theme');
    expect(themeButtons().map((b) => [b.textContent, b.classList.contains('is-active')])).toEqual(
      APP_THEMES.map((t) => [(t.id === current ? '✓' : '') + t.label, t.id === current]),
    );
  });

  it('applies a chosen theme, reports it and closes', () => {
    const { trigger, panel, themeButtons, onThemeChange } = render('dark');
    click(trigger);
    click(themeButtons()[1]);
    expect(onThemeChange).toHaveBeenCalledExactlyOnceWith('light');
    expect(document.documentElement.style.getPropertyValue('--folira-bg')).toBe('#f6f8fa');
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe('light');
    expect(panel()).toBeNull();
  });

  it('lets the current theme be chosen again', () => {
    const { trigger, themeButtons, onThemeChange } = render('qiro');
    click(trigger);
    click(themeButtons()[3]);
    expect(onThemeChange).toHaveBeenCalledExactlyOnceWith('qiro');
  });

  it.each([
    ['a press outside closes it', () => document.body, false],
    ['a press inside the panel keeps it open', () => testContainer().querySelector('.settings-popover__header')!, true],
    ['a press on the trigger leaves the toggling to its click', () => testContainer().querySelector('.settings-popover__trigger')!, true],
  ])('%s', (_name, target, staysOpen) => {
    const { trigger, panel } = render();
    click(trigger);
    press(target());
    expect(panel() !== null).toBe(staysOpen);
  });

  it('closes again on a second click of the trigger', () => {
    const { trigger, panel } = render();
    click(trigger);
    press(trigger);
    click(trigger);
    expect(panel()).toBeNull();
  });

  it('listens for outside presses only while open', () => {
    const add = vi.spyOn(document, 'addEventListener');
    const { trigger } = render();
    expect(add).not.toHaveBeenCalledWith('mousedown', expect.anything());
    click(trigger);
    expect(add).toHaveBeenCalledWith('mousedown', expect.any(Function));
    add.mockRestore();
  });
});
