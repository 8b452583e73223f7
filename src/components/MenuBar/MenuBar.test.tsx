import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { click, render, testContainer, useTestRoot } from '../../testing/reactTestRoot';
import { FLYOUT_CLOSE_MS, MenuBar } from './MenuBar';
import type { MenuDef } from '../../commands/menuTypes';

useTestRoot();

const ran: string[] = [];
const item = (label: string, shortcut = '') => ({ label, shortcut, onClick: () => void ran.push(label) });
const MENUS: MenuDef[] = [
  { label: 'File', items: [item('New', 'Ctrl+N'), { separator: true }, item('Save', 'Ctrl+S')] },
  {
    label: 'Format',
    items: [
      item('Bold', 'Ctrl+B'),
      {
        label: 'Image Format',
        flyout: true,
        submenu: [{ label: 'Wrap Text', flyout: true, submenu: [item('Inline')] }, item('Edit Alt Text')],
      },
    ],
  },
];

const button = (label: string) => [...testContainer().querySelectorAll('.menu-item__button')].find((b) => b.textContent === label)!;
const entry = (label: string) =>
  [...testContainer().querySelectorAll<HTMLElement>('.menu-dropdown__item')].find((e) => e.firstChild?.textContent === label)!;
const openMenus = () => [...testContainer().querySelectorAll('.menu-item--open')].map((m) => m.firstChild!.textContent);
const flyouts = () => testContainer().querySelectorAll('.menu-flyout').length;
const mouse = (target: Element, type: string) =>
  act(() => void target.dispatchEvent(new MouseEvent(type, { bubbles: type !== 'mouseenter' && type !== 'mouseleave' })));
/** Hover changes wait for the next animation frame. */
const nextFrame = () => act(() => new Promise((resolve) => requestAnimationFrame(() => resolve(undefined))));
const hover = async (target: Element) => {
  mouse(target, 'mouseover');
  // React listens for enter and leave through mouseover and mouseout from the element it left.
  act(() => void target.dispatchEvent(new MouseEvent('mouseover', { bubbles: true, relatedTarget: document.body })));
  await nextFrame();
};
const leave = (from: Element) => act(() => void from.dispatchEvent(new MouseEvent('mouseout', { bubbles: true, relatedTarget: document.body })));

describe('MenuBar', () => {
  beforeEach(() => {
    ran.length = 0;
    render(<MenuBar menus={MENUS} />);
  });
  afterEach(() => vi.useRealTimers());

  it('opens and closes a menu by its button and shows the shortcut texts', () => {
    click(button('File'));
    expect(openMenus()).toEqual(['File']);
    expect([...testContainer().querySelectorAll('.menu-dropdown__shortcut')].map((s) => s.textContent)).toEqual(['Ctrl+N', 'Ctrl+S']);
    expect(testContainer().querySelectorAll('.menu-separator')).toHaveLength(1);
    click(button('File'));
    expect(openMenus()).toEqual([]);
    click(button('File'));
    expect(openMenus()).toEqual(['File']);
  });

  it('runs an entry once and closes', () => {
    click(button('File'));
    click(entry('Save'));
    expect(ran).toEqual(['Save']);
    expect(openMenus()).toEqual([]);
  });

  it('switches menus under the pointer only while one is open', async () => {
    await hover(button('Format'));
    expect(openMenus()).toEqual([]);
    click(button('File'));
    await hover(button('Format'));
    expect(openMenus()).toEqual(['Format']);
  });

  it('chains flyouts, closes deeper ones on hover, and ignores clicks on a group', async () => {
    click(button('Format'));
    await hover(entry('Image Format'));
    await hover(entry('Wrap Text'));
    expect(flyouts()).toBe(2);
    click(entry('Image Format'));
    expect(openMenus()).toEqual(['Format']);
    await hover(entry('Edit Alt Text'));
    expect(flyouts()).toBe(1);
    await hover(entry('Bold'));
    expect(flyouts()).toBe(0);
  });

  it('closes 80 ms after the pointer leaves a flyout unless it comes back', async () => {
    click(button('Format'));
    await hover(entry('Image Format'));
    vi.useFakeTimers();
    leave(testContainer().querySelector('.menu-flyout')!);
    act(() => vi.advanceTimersByTime(FLYOUT_CLOSE_MS - 10));
    mouse(entry('Edit Alt Text'), 'mouseover');
    act(() => vi.advanceTimersByTime(50));
    expect(openMenus()).toEqual(['Format']);
    leave(testContainer().querySelector('.menu-flyout')!);
    act(() => vi.advanceTimersByTime(FLYOUT_CLOSE_MS));
    expect(openMenus()).toEqual([]);
  });

  it('closes on Escape and on a press outside', () => {
    click(button('File'));
    act(() => void window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' })));
    expect(openMenus()).toEqual([]);
    click(button('File'));
    act(() => void document.body.dispatchEvent(new MouseEvent('mousedown', { bubbles: true })));
    expect(openMenus()).toEqual([]);
  });

  it('leaves the focus where it was when pressed', () => {
    const press = new MouseEvent('mousedown', { bubbles: true, cancelable: true });
    act(() => void button('File').dispatchEvent(press));
    expect(press.defaultPrevented).toBe(true);
  });
});
