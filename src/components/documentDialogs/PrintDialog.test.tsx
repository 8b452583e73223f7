import { act } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { backdrop, click, press, render, typeInto, useTestRoot } from '../dialogs/renderForTest';
import { PrintDialog } from './PrintDialog';

useTestRoot();

const dialogBox = () => document.querySelector<HTMLElement>('.print-options')!;
const select = (id: string) => document.getElementById(id) as HTMLSelectElement;
const paper = () => select('print-options-paper');
const orientation = () => select('print-options-orientation');
const margin = () => document.getElementById('print-options-margin') as HTMLInputElement;
const button = (text: string) => [...document.querySelectorAll<HTMLButtonElement>('.print-options__footer button')].find((b) => b.textContent === text)!;
const values = () => [paper().value, orientation().value, margin().value];

function choose(field: HTMLSelectElement, value: string) {
  act(() => {
    field.value = value;
    field.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

function leave(field: HTMLElement) {
  act(() => field.focus());
  act(() => field.blur());
}

function open() {
  const onClose = vi.fn();
  const onPrint = vi.fn();
  render(<PrintDialog onClose={onClose} onPrint={onPrint} />);
  return { onClose, onPrint };
}

describe('PrintDialog', () => {
  it('sits in the body outside the application root with its title, rows, choices and buttons', () => {
    open();
    const shell = backdrop()!;
    expect(shell.parentElement).toBe(document.body);
    expect([shell.getAttribute('role'), shell.getAttribute('aria-modal')]).toEqual(['dialog', 'true']);
    expect(document.getElementById(shell.getAttribute('aria-labelledby')!)!.className).toBe('print-options__title');
    expect([...dialogBox().children].map((c) => `${c.className}:${c.querySelector('label')?.textContent ?? c.textContent}`)).toEqual([
      'print-options__title:Print Setup',
      'print-options__row:Paper Size',
      'print-options__row:Orientation',
      'print-options__row:Margins (mm)',
      'print-options__footer:CancelPrint',
    ]);
    const choices = (field: HTMLSelectElement) => [...field.options].map((o) => `${o.value}:${o.text}`);
    expect(choices(paper())).toEqual(['A4:A4 (210 × 297 mm)', 'Letter:US Letter (8.5 × 11 in)', 'Legal:US Legal (8.5 × 14 in)', 'A3:A3 (297 × 420 mm)']);
    expect(choices(orientation())).toEqual(['portrait:Portrait', 'landscape:Landscape']);
    expect([margin().type, margin().min, margin().max]).toEqual(['number', '5', '50']);
    expect([...document.querySelectorAll('.print-options__row label')].map((l) => (l as HTMLLabelElement).control)).toEqual([paper(), orientation(), margin()]);
    expect([button('Cancel').className, button('Print').className]).toEqual(['size-dialog__btn', 'size-dialog__btn size-dialog__btn--primary']);
  });

  it('starts from A4, portrait, 20 mm each time it opens, whatever was chosen before', () => {
    const { onPrint } = open();
    expect(values()).toEqual(['A4', 'portrait', '20']);
    choose(paper(), 'Letter');
    choose(orientation(), 'landscape');
    typeInto(margin(), '10');
    click(button('Print'));
    expect(onPrint.mock.calls).toEqual([[{ paperSize: 'Letter', orientation: 'landscape', marginMm: 10 }]]);
    render(null);
    open();
    expect(values()).toEqual(['A4', 'portrait', '20']);
  });

  it.each([
    ['3', 5],
    ['80', 50],
    ['', 20],
    ['0', 20],
    ['12.5', 12.5],
    ['30', 30],
  ])('settles the margin %j as %d on leaving the field and on Print', (typed, settled) => {
    const { onPrint } = open();
    typeInto(margin(), typed);
    expect(margin().value).toBe(typed);
    leave(margin());
    expect(margin().value).toBe(String(settled));
    typeInto(margin(), typed);
    click(button('Print'));
    expect(margin().value).toBe(String(settled));
    expect(onPrint.mock.calls.map(([options]) => options.marginMm)).toEqual([settled]);
  });

  it('lets 30 be typed one key at a time', () => {
    const { onPrint } = open();
    typeInto(margin(), '3');
    typeInto(margin(), '30');
    click(button('Print'));
    expect(onPrint.mock.calls).toEqual([[{ paperSize: 'A4', orientation: 'portrait', marginMm: 30 }]]);
  });

  type Act = () => void;
  it.each<[string, Act, string[]]>([
    ['Print', () => click(button('Print')), ['print']],
    ['Cancel', () => click(button('Cancel')), ['close']],
    ['Escape', () => press(dialogBox(), 'Escape'), ['close']],
    ['a click on the backdrop', () => click(backdrop()!), ['close']],
    ['a click on the box padding', () => click(dialogBox()), []],
    ['Enter', () => press(dialogBox(), 'Enter'), ['print']],
    ['another key', () => press(dialogBox(), 'x'), []],
  ])('answers %s', (_how, action, expected) => {
    const calls: string[] = [];
    render(<PrintDialog onClose={() => calls.push('close')} onPrint={() => calls.push('print')} />);
    action();
    expect(calls).toEqual(expected);
  });
});
