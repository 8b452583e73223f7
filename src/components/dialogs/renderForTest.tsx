import { act, type ReactNode } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach } from 'vitest';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root | null = null;

/** Gives each test a fresh root in the body and clears it afterwards. */
export function useTestRoot(): void {
  beforeEach(() => {
    const container = document.createElement('div');
    container.id = 'root';
    document.body.appendChild(container);
    root = createRoot(container);
  });
  afterEach(() => {
    act(() => root?.unmount());
    root = null;
    document.body.innerHTML = '';
  });
}

export function render(element: ReactNode): void {
  act(() => root!.render(element));
}

export const backdrop = () => document.querySelector<HTMLElement>('.size-dialog-backdrop');
export const box = () => document.querySelector<HTMLElement>('.size-dialog')!;
export const buttons = () => [...document.querySelectorAll<HTMLButtonElement>('.size-dialog__footer button')];
export const button = (text: string) => buttons().find((b) => b.textContent === text)!;
export const field = () => document.querySelector<HTMLInputElement>('.size-dialog__body input')!;

export function click(target: Element): void {
  act(() => void target.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true })));
}

export function press(target: Element, key: string): KeyboardEvent {
  const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
  act(() => void target.dispatchEvent(event));
  return event;
}

export function typeInto(input: HTMLInputElement, value: string): void {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
  act(() => {
    setter.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}
