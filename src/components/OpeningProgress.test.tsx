import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { testContainer, testRoot, useTestRoot } from '../testing/reactTestRoot';
import { OPENING_LINE_AFTER_MS, OpeningProgress } from './OpeningProgress';

useTestRoot();
beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const render = (opening: string | null) => act(() => testRoot().render(<OpeningProgress opening={opening} />));
const line = () => testContainer().querySelector('.opening-progress');
const press = (key: string) => act(() => void document.body.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true })));

describe('OpeningProgress', () => {
  it('draws its line once an open has lasted a moment, named for the file, and takes it away when the open ends', () => {
    render('Opening letter.docx\u2026');
    expect(line()).toBeNull();
    act(() => vi.advanceTimersByTime(OPENING_LINE_AFTER_MS));
    expect(line()?.getAttribute('aria-label')).toBe('Opening letter.docx\u2026');
    render(null);
    expect(line()).toBeNull();
  });

  it('draws it at once for a key the editor refuses meanwhile, though not for a modifier held alone', () => {
    render('Opening\u2026');
    press('Control');
    expect(line()).toBeNull();
    press('a');
    expect(line()).not.toBeNull();
  });

  it('draws nothing for keys when no document is opening', () => {
    render(null);
    press('a');
    act(() => vi.advanceTimersByTime(OPENING_LINE_AFTER_MS));
    expect(line()).toBeNull();
  });
});
