import { act } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { testContainer, testRoot, useTestRoot } from '../testing/reactTestRoot';
import { countChars, countWords } from '../file/conversions/text-counters';
import { StatusBar, type StatusBarProps } from './StatusBar';

useTestRoot();

const render = (props: StatusBarProps) => act(() => testRoot().render(<StatusBar {...props} />));
const groups = () => [...testContainer().querySelectorAll('.status-bar__group')].map((g) => g.textContent);
const zoomButtons = () => [...testContainer().querySelectorAll<HTMLButtonElement>('.status-bar__zoom button')];
const readout = () => zoomButtons()[1];
const click = (element: Element) => act(() => void element.dispatchEvent(new MouseEvent('click', { bubbles: true })));

describe('StatusBar', () => {
  it.each([
    [0, 0, 'Words: 0', 'Chars: 0'],
    [1, 1, 'Words: 1', 'Chars: 1'],
    [1234, 1234567, 'Words: 1,234', 'Chars: 1,234,567'],
  ])('shows %i words and %i chars with locale digit grouping', (wordCount, charCount, words, chars) => {
    render({ wordCount, charCount });
    expect(groups()).toEqual([words, chars]);
    expect(testContainer().querySelector('.status-bar__group strong')?.textContent).toBe(words.slice('Words: '.length));
  });

  it('counts characters without any whitespace, as the counters give them', () => {
    const text = 'one\u00a0two\tthree\u3000four\n';
    render({ wordCount: countWords(text), charCount: countChars(text) });
    expect(groups()).toEqual(['Words: 4', 'Chars: 15']);
  });

  it.each([
    [undefined, '100%'],
    [60, '60%'],
    [130, '130%'],
    [200, '200%'],
  ])('zoom %s reads %s', (zoom, text) => {
    render({ wordCount: 0, charCount: 0, zoom });
    expect(readout().textContent).toBe(text);
  });

  it('follows the zoom it is given, also after being hidden and shown again', () => {
    render({ wordCount: 0, charCount: 0, zoom: 110 });
    render({ wordCount: 0, charCount: 0, zoom: 130 });
    expect(readout().textContent).toBe('130%');
    act(() => testRoot().render(null));
    render({ wordCount: 0, charCount: 0, zoom: 130 });
    expect(readout().textContent).toBe('130%');
  });

  it.each([
    ['\u2212', 'Zoom out', 'Zoom Out (Ctrl+-)', 'onZoomOut'],
    ['100%', null, 'Reset Zoom (Ctrl+0)', 'onZoomReset'],
    ['+', 'Zoom in', 'Zoom In (Ctrl+=)', 'onZoomIn'],
  ] as const)('button %s (label %s, tooltip %s) calls %s only', (text, label, tooltip, callback) => {
    const callbacks = { onZoomIn: vi.fn(), onZoomOut: vi.fn(), onZoomReset: vi.fn() };
    render({
      wordCount: 0,
      charCount: 0,
      ...callbacks,
      tooltips: { zoomOut: 'Zoom Out (Ctrl+-)', zoomReset: 'Reset Zoom (Ctrl+0)', zoomIn: 'Zoom In (Ctrl+=)' },
    });
    const button = zoomButtons().find((b) => b.textContent === text)!;
    expect(button.getAttribute('aria-label')).toBe(label);
    expect(button.title).toBe(tooltip);
    click(button);
    for (const [name, fn] of Object.entries(callbacks)) expect(fn).toHaveBeenCalledTimes(name === callback ? 1 : 0);
  });

  it('lays out counts, spacer, then the zoom group', () => {
    render({ wordCount: 2, charCount: 9 });
    const bar = testContainer().querySelector('.status-bar')!;
    expect([...bar.children].map((c) => c.className)).toEqual([
      'status-bar__group',
      'status-bar__group',
      'status-bar__spacer',
      'status-bar__zoom',
    ]);
    expect(bar.querySelector('.status-bar__zoom')!.textContent).toBe('Zoom:\u2212100%+');
  });

  it('says which document opens after the counts, while one does', () => {
    render({ wordCount: 2, charCount: 9, opening: 'Opening letter.docx\u2026' });
    const bar = testContainer().querySelector('.status-bar')!;
    expect([...bar.children].map((c) => c.className)).toEqual([
      'status-bar__group',
      'status-bar__group',
      'status-bar__opening',
      'status-bar__spacer',
      'status-bar__zoom',
    ]);
    expect(bar.querySelector('[role="status"]')!.textContent).toBe('Opening letter.docx\u2026');
  });

  it('works without zoom callbacks', () => {
    render({ wordCount: 0, charCount: 0 });
    for (const button of zoomButtons()) expect(() => click(button)).not.toThrow();
  });
});
