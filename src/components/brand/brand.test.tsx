import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { click, press, render, useTestRoot } from '../../testing/reactTestRoot';
import { readSplashHold, SPLASH_HOLD_KEY } from '../../app/splashHold';
import { AboutDialog } from './AboutDialog';
import { Splash } from './Splash';
import { version } from '../../../package.json';

useTestRoot();

const splash = () => document.querySelector<HTMLElement>('.folira-splash');

describe('Splash', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());
  const advance = (ms: number) => act(() => void vi.advanceTimersByTime(ms));

  it('stays fully shown for 1500 ms after it appeared, fades for 220 ms, then leaves', () => {
    render(<Splash visible />);
    expect(splash()!.textContent).toBe(`QIRO FoliraHuman / AI — Developmentv${version}Loading document…`);
    advance(400);
    render(<Splash visible={false} />);
    advance(1099);
    expect(splash()!.getAttribute('aria-hidden')).toBeNull();
    advance(1);
    expect(splash()!.getAttribute('aria-hidden')).toBe('true');
    advance(219);
    expect(splash()).not.toBeNull();
    advance(1);
    expect(splash()).toBeNull();
  });

  it('fades at once when readiness comes after the hold', () => {
    render(<Splash visible />);
    advance(3000);
    render(<Splash visible={false} />);
    advance(0);
    expect(splash()!.getAttribute('aria-hidden')).toBe('true');
    advance(220);
    expect(splash()).toBeNull();
  });

  it('never shows when its first render is not visible', () => {
    render(<Splash visible={false} />);
    expect(splash()).toBeNull();
  });

  it('lies in the body, outside the application root', () => {
    render(<Splash visible />);
    expect(splash()!.parentElement).toBe(document.body);
    expect(document.querySelector<HTMLImageElement>('.folira-splash__logo')!.draggable).toBe(false);
  });
});

describe('the splash hold switch', () => {
  afterEach(() => localStorage.clear());
  it.each<[string, string, string | null, boolean]>([
    ['the address asks for it', '?hold=1', null, true],
    ['the address says something else', '?hold=2', null, false],
    ['storage holds "1"', '', '1', true],
    ['storage holds another value', '', 'true', false],
    ['nothing asks for it', '', null, false],
  ])('is %s', (_name, search, stored, on) => {
    if (stored !== null) localStorage.setItem(SPLASH_HOLD_KEY, stored);
    expect(readSplashHold({ search })).toBe(on);
  });

  it('is off when storage throws', () => {
    const read = vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    expect(readSplashHold({ search: '' })).toBe(false);
    read.mockRestore();
  });
});

describe('AboutDialog', () => {
  const backdrop = () => document.querySelector<HTMLElement>('.size-dialog-backdrop')!;

  it('shows the product, maker and version with the focus on OK', () => {
    render(<AboutDialog onClose={() => {}} />);
    expect(document.getElementById('about-dialog-title')!.textContent).toBe('About QIRO Folira');
    expect(document.querySelector('.about-dialog__title')!.textContent).toBe('QIRO Folira');
    expect(document.querySelector('.about-dialog__subtitle')!.textContent).toBe('QIRO Kelvane Studios');
    expect(document.querySelector('.about-dialog__row--version')!.textContent).toBe(`v${version}`);
    expect(document.querySelectorAll('.about-dialog__row')).toHaveLength(4);
    expect(document.activeElement!.textContent).toBe('OK');
    expect(backdrop().parentElement).toBe(document.body);
  });

  it('closes on OK, on Escape and on a click beside the box, not inside it', () => {
    const onClose = vi.fn();
    render(<AboutDialog onClose={onClose} />);
    click(document.querySelector('.about-dialog__copy')!);
    expect(onClose).not.toHaveBeenCalled();
    click(document.activeElement!);
    press(document.activeElement!, 'Escape');
    click(backdrop());
    expect(onClose).toHaveBeenCalledTimes(3);
  });
});
