import { act } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { testRoot, useTestRoot } from '../testing/reactTestRoot';
import { FindReplaceDialog, type FindReplaceDialogProps } from './FindReplaceDialog';

useTestRoot();

function open(overrides: Partial<FindReplaceDialogProps> = {}) {
  const props: FindReplaceDialogProps = {
    matchCase: false,
    wholeWord: false,
    onMatchCaseChange: vi.fn(),
    onWholeWordChange: vi.fn(),
    onClose: vi.fn(),
    onFind: vi.fn(() => true),
    onReplace: vi.fn(() => true),
    onReplaceAll: vi.fn(() => 2),
    onCount: vi.fn(() => 4),
    ...overrides,
  };
  act(() => testRoot().render(<FindReplaceDialog {...props} />));
  const bar = document.querySelector<HTMLElement>('[role="dialog"]')!;
  const [query, replacement] = bar.querySelectorAll<HTMLInputElement>('input[type="text"]');
  const button = (text: string) => [...bar.querySelectorAll('button')].find((b) => b.textContent === text)!;
  const status = () => bar.querySelector('.find-replace__status')?.textContent ?? null;
  return { props, bar, query, replacement, button, status };
}

function typeInto(input: HTMLInputElement, value: string) {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
  act(() => {
    setter.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

function press(input: HTMLInputElement, key: string) {
  const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
  act(() => void input.dispatchEvent(event));
  return event;
}

describe('FindReplaceDialog', () => {
  it('sits in the body, outside the application root, with its texts', () => {
    const { bar, query, replacement, button } = open({ initialQuery: 'cat', initialReplace: 'dog' });
    expect(bar.parentElement).toBe(document.body);
    expect(bar.getAttribute('aria-label')).toBe('Find and Replace');
    expect([query.placeholder, replacement.placeholder]).toEqual(['Find', 'Replace with']);
    expect([query.value, replacement.value]).toEqual(['cat', 'dog']);
    expect(['Next', 'Replace', 'All'].map((text) => button(text).className)).toEqual(Array(3).fill('find-replace__btn'));
    expect(bar.querySelector('.find-replace__close')!.getAttribute('aria-label')).toBe('Close');
    expect([...bar.querySelectorAll('.find-replace__opt')].map((l) => l.textContent)).toEqual(['Aa', 'ab']);
    expect(document.activeElement).toBe(query);
    expect([query.selectionStart, query.selectionEnd]).toEqual([0, 3]);
  });

  it('starts with an empty status even with a query, and recounts on every keystroke', () => {
    const onCount = vi.fn((q: string) => ({ c: 1, ca: 4, cax: 0 })[q] ?? 0);
    const { query, status } = open({ initialQuery: 'x', onCount });
    expect(status()).toBeNull();
    expect(onCount).not.toHaveBeenCalled();
    const shown = ['c', 'ca', 'cax', ''].map((text) => {
      typeInto(query, text);
      return status();
    });
    expect(shown).toEqual(['1 match', '4 matches', 'No matches', null]);
  });

  it('runs Next from the button and Enter, showing No matches when nothing is found', () => {
    const onFind = vi.fn(() => false);
    const { query, button, status } = open({ initialQuery: 'q', onFind });
    act(() => button('Next').click());
    expect(onFind).toHaveBeenCalledWith('q');
    expect(status()).toBe('No matches');
    const enter = press(query, 'Enter');
    expect(enter.defaultPrevented).toBe(true);
    expect(onFind).toHaveBeenCalledTimes(2);
  });

  it('replaces with the button or Enter in the replacement field, then recounts', () => {
    const onCount = vi.fn(() => 3);
    const { props, replacement, button, status } = open({ initialQuery: 'a', onCount });
    typeInto(replacement, 'b');
    expect(onCount).not.toHaveBeenCalled();
    act(() => button('Replace').click());
    press(replacement, 'Enter');
    expect(props.onReplace).toHaveBeenCalledTimes(2);
    expect(props.onReplace).toHaveBeenCalledWith('a', 'b');
    expect(status()).toBe('3 matches');
  });

  it.each([[0, 'Replaced 0 occurrences'], [1, 'Replaced 1 occurrence'], [7, 'Replaced 7 occurrences']])(
    'Replace All answering %d shows "%s"', (count, text) => {
      const { button, status } = open({ initialQuery: 'a', onReplaceAll: () => count });
      act(() => button('All').click());
      expect(status()).toBe(text);
    },
  );

  it('does nothing for an empty query', () => {
    const { props, button, status } = open();
    act(() => { button('Next').click(); button('Replace').click(); button('All').click(); });
    expect([props.onFind, props.onReplace, props.onReplaceAll].map((f) => (f as ReturnType<typeof vi.fn>).mock.calls.length)).toEqual([0, 0, 0]);
    expect(status()).toBeNull();
  });

  it('closes on Escape in either field and on the close button, letting the key reach the application', () => {
    const appKeys = vi.fn();
    document.addEventListener('keydown', appKeys);
    const { props, query, replacement, bar } = open();
    expect(press(query, 'Escape').defaultPrevented).toBe(true);
    press(replacement, 'Escape');
    act(() => bar.querySelector<HTMLButtonElement>('.find-replace__close')!.click());
    expect(props.onClose).toHaveBeenCalledTimes(3);
    expect(appKeys).toHaveBeenCalledTimes(2);
    document.removeEventListener('keydown', appKeys);
  });

  it('shows the options it is given and reports changes without recounting', () => {
    const { props, bar, status } = open({ initialQuery: 'a', matchCase: true });
    const [matchCase, wholeWord] = bar.querySelectorAll<HTMLInputElement>('input[type="checkbox"]');
    expect([matchCase.checked, wholeWord.checked]).toEqual([true, false]);
    act(() => { matchCase.click(); wholeWord.click(); });
    expect(props.onMatchCaseChange).toHaveBeenCalledWith(false);
    expect(props.onWholeWordChange).toHaveBeenCalledWith(true);
    expect(props.onCount).not.toHaveBeenCalled();
    expect(status()).toBeNull();
  });
});
