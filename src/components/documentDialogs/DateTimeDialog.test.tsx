import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { backdrop, box, buttons, click, press, render, useTestRoot } from '../dialogs/renderForTest';
import { DateTimeDialog } from './DateTimeDialog';

useTestRoot();

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date(2026, 8, 27, 15, 35, 12));
});
afterEach(() => vi.useRealTimers());

function open() {
  const onClose = vi.fn();
  const onInsert = vi.fn();
  render(<DateTimeDialog onClose={onClose} onInsert={onInsert} />);
  return { onClose, onInsert };
}

const radios = () => [...document.querySelectorAll<HTMLInputElement>('input[type="radio"]')];
const radio = (id: string) => radios().find((r) => r.value === id)!;
const preview = () => document.querySelector('.datetime-dialog__preview')!.textContent;
const button = (text: string) => buttons().find((b) => b.textContent === text)!;

describe('DateTimeDialog', () => {
  it('sits in the body outside the application root with its header, formats and buttons', () => {
    open();
    const shell = backdrop()!;
    expect(shell.parentElement).toBe(document.body);
    expect([shell.getAttribute('role'), shell.getAttribute('aria-modal')]).toEqual(['dialog', 'true']);
    expect(document.getElementById(shell.getAttribute('aria-labelledby')!)!.textContent).toBe('Insert Date / Time');
    expect([...box().children].map((c) => c.className)).toEqual(['size-dialog__header', 'size-dialog__body', 'size-dialog__footer']);
    expect([...document.querySelectorAll('label')].map((l) => l.textContent)).toEqual([
      'Short date (2026-09-27)',
      'Long date (Sunday, September 27, 2026)',
      'Time (15:35)',
      'Time 12h (3:35 PM)',
      'Date + Time',
      'ISO (2026-09-27T15:35:00)',
      'Locale string',
    ]);
    expect(new Set(radios().map((r) => r.name)).size).toBe(1);
    expect(buttons().map((b) => `${b.textContent}:${b.className}`)).toEqual([
      'Cancel:size-dialog__btn',
      'Insert:size-dialog__btn size-dialog__btn--primary',
    ]);
  });

  it('opens on the short date and previews each format as it is chosen', () => {
    open();
    expect(radios().filter((r) => r.checked).map((r) => r.value)).toEqual(['short-date']);
    expect(preview()).toBe('Preview: 2026-09-27');
    const shown = ['time', 'time-12', 'datetime', 'iso'].map((id) => {
      click(radio(id));
      return preview();
    });
    expect(shown).toEqual(['Preview: 15:35', 'Preview: 3:35 PM', 'Preview: 2026-09-27 15:35', 'Preview: 2026-09-27T15:35:12']);
    expect(radios().filter((r) => r.checked).map((r) => r.value)).toEqual(['iso']);
  });

  it.each([
    ['without choosing again', [], 'Preview: 15:35'],
    ['after choosing another format and back', ['short-date', 'time'], 'Preview: 15:40'],
  ])('keeps the text computed on choosing while the clock runs on, %s', (_how, rechosen, expected) => {
    const { onInsert } = open();
    click(radio('time'));
    vi.setSystemTime(new Date(2026, 8, 27, 15, 40, 0));
    for (const id of rechosen) click(radio(id));
    expect(preview()).toBe(expected);
    click(button('Insert'));
    expect(onInsert.mock.calls).toEqual([[expected.slice('Preview: '.length)]]);
  });

  type Act = () => void;
  it.each<[string, Act, string[]]>([
    ['Insert', () => click(button('Insert')), ['insert:2026-09-27', 'close']],
    ['Cancel', () => click(button('Cancel')), ['close']],
    ['Escape', () => press(box(), 'Escape'), ['close']],
    ['a click on the backdrop', () => click(backdrop()!), ['close']],
    ['a click in the box', () => click(document.querySelector('.size-dialog__body')!), []],
    ['another key', () => press(box(), 'Enter'), []],
  ])('answers %s', (_how, action, expected) => {
    const calls: string[] = [];
    render(<DateTimeDialog onClose={() => calls.push('close')} onInsert={(text) => calls.push(`insert:${text}`)} />);
    action();
    expect(calls).toEqual(expected);
  });
});
