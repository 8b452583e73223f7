import { act } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { testContainer, testRoot, useTestRoot } from '../testing/reactTestRoot';
import type { DuplicateEntry, OutlineEntry } from '../engine/setup/types';
import { Sidebar, type SidebarProps } from './Sidebar';

useTestRoot();

const OUTLINE: OutlineEntry[] = [
  { level: 1, text: 'Intro', pos: 0 },
  { level: 2, text: 'Details', pos: 7 },
  { level: 3, text: '', pos: 16 },
];
const DUPLICATES: DuplicateEntry[] = [
  { text: 'Same line', count: 2 },
  { text: 'Again', count: 3 },
];

function render(props: Partial<SidebarProps> = {}) {
  const full: SidebarProps = {
    outline: [],
    duplicates: [],
    onSelectHeading: vi.fn(),
    onSelectDuplicate: vi.fn(),
    onClose: vi.fn(),
    ...props,
  };
  act(() => testRoot().render(<Sidebar {...full} />));
  return full;
}

const q = <T extends Element = HTMLElement>(selector: string) => testContainer().querySelector<T>(selector);
const all = (selector: string) => [...testContainer().querySelectorAll<HTMLElement>(selector)];
const tabs = () => all('.sidebar__tab');
const activeTab = () => q('.sidebar__tab--active')?.textContent;
const items = () => all('.sidebar__item');
const click = (element: Element) => act(() => void element.dispatchEvent(new MouseEvent('click', { bubbles: true })));

describe('Sidebar', () => {
  it('keeps the outline rows when an edit only moves the headings, and still jumps to where they now are', () => {
    render({ outline: OUTLINE });
    const drawn = items();
    const moved = OUTLINE.map((entry) => ({ ...entry, pos: entry.pos + 3 }));
    const { onSelectHeading } = render({ outline: moved });
    expect(items()).toEqual(drawn);
    expect(items().every((row, i) => row === drawn[i])).toBe(true);
    click(items()[1]);
    expect(onSelectHeading).toHaveBeenCalledWith(moved[1]);
  });

  it('is a labelled complementary panel with a close button', () => {
    const { onClose } = render({ closeTitle: 'Close (Ctrl+Alt+B)' });
    const aside = q('aside.sidebar')!;
    expect(aside.getAttribute('role')).toBe('complementary');
    expect(aside.getAttribute('aria-label')).toBe('Sidebar');
    const close = q<HTMLButtonElement>('.sidebar__header .sidebar__close')!;
    expect([close.textContent, close.getAttribute('aria-label'), close.title]).toEqual(['\u00d7', 'Close sidebar', 'Close (Ctrl+Alt+B)']);
    click(close);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it.each([
    [[], 'Duplicates'],
    [DUPLICATES.slice(0, 1), 'Duplicates (1)'],
    [DUPLICATES, 'Duplicates (2)'],
  ])('tab texts with %j duplicates', (duplicates, label) => {
    render({ duplicates });
    expect(tabs().map((tab) => tab.textContent)).toEqual(['Outline', label]);
  });

  it.each([
    [undefined, 'Outline'],
    ['outline', 'Outline'],
    ['duplicates', 'Duplicates'],
  ] as const)('initialTab %s opens on %s', (initialTab, label) => {
    render({ initialTab });
    expect(activeTab()).toBe(label);
    expect(all('.sidebar__tab--active')).toHaveLength(1);
  });

  it('switches tabs only by clicking them, and starts afresh after remounting', () => {
    render({ initialTab: 'outline' });
    click(tabs()[1]);
    expect(activeTab()).toBe('Duplicates');
    expect(q('.sidebar__empty')!.textContent).toBe('No duplicate paragraphs found.');
    render({ initialTab: 'outline', outline: OUTLINE });
    expect(activeTab()).toBe('Duplicates');
    act(() => testRoot().render(null));
    render({ initialTab: 'outline' });
    expect(activeTab()).toBe('Outline');
  });

  it.each([
    ['outline', 'No headings yet. Add a Heading in the Format menu.'],
    ['duplicates', 'No duplicate paragraphs found.'],
  ] as const)('empty %s tab shows its note inside the list', (initialTab, note) => {
    render({ initialTab });
    expect(q('.sidebar__body .sidebar__list .sidebar__empty')!.textContent).toBe(note);
    expect(items()).toEqual([]);
  });

  it('lists headings in order with level classes, tooltips and the empty-heading note', () => {
    render({ outline: OUTLINE });
    expect(items().map((item) => [item.className, item.title, item.textContent, item.querySelector('em') !== null])).toEqual([
      ['sidebar__item sidebar__item--h1', 'Intro', 'Intro', false],
      ['sidebar__item sidebar__item--h2', 'Details', 'Details', false],
      ['sidebar__item sidebar__item--h3', '', '(empty heading)', true],
    ]);
    expect(q('.sidebar__empty')).toBeNull();
  });

  it.each(OUTLINE.map((entry, index) => [index, entry] as const))('clicking heading %i passes its entry', (index, entry) => {
    const { onSelectHeading, onSelectDuplicate } = render({ outline: OUTLINE });
    click(items()[index]);
    expect(onSelectHeading).toHaveBeenCalledExactlyOnceWith(entry);
    expect(onSelectDuplicate).not.toHaveBeenCalled();
  });

  it('lists duplicates with a count badge, the text and a tooltip', () => {
    render({ duplicates: DUPLICATES, initialTab: 'duplicates' });
    expect(
      items().map((item) => [
        item.className,
        item.title,
        item.querySelector('.sidebar__item-badge')!.textContent,
        item.querySelector('.sidebar__item-text')!.textContent,
      ]),
    ).toEqual([
      ['sidebar__item sidebar__item--duplicate', 'Appears 2 times \u2014 click to jump to first occurrence', '2\u00d7', 'Same line'],
      ['sidebar__item sidebar__item--duplicate', 'Appears 3 times \u2014 click to jump to first occurrence', '3\u00d7', 'Again'],
    ]);
  });

  it.each(DUPLICATES.map((entry, index) => [index, entry] as const))('clicking duplicate %i passes its entry', (index, entry) => {
    const { onSelectHeading, onSelectDuplicate } = render({ duplicates: DUPLICATES, initialTab: 'duplicates' });
    click(items()[index]);
    expect(onSelectDuplicate).toHaveBeenCalledExactlyOnceWith(entry);
    expect(onSelectHeading).not.toHaveBeenCalled();
  });

  it('shows new lists as soon as they are passed', () => {
    render({ initialTab: 'duplicates' });
    expect(tabs()[1].textContent).toBe('Duplicates');
    render({ initialTab: 'duplicates', duplicates: DUPLICATES });
    expect(tabs()[1].textContent).toBe('Duplicates (2)');
    expect(items()).toHaveLength(2);
  });
});
