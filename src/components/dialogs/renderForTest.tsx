export { click, press, render, typeInto, useTestRoot } from '../../testing/reactTestRoot';

export const backdrop = () => document.querySelector<HTMLElement>('.size-dialog-backdrop');
export const box = () => document.querySelector<HTMLElement>('.size-dialog')!;
export const buttons = () => [...document.querySelectorAll<HTMLButtonElement>('.size-dialog__footer button')];
export const button = (text: string) => buttons().find((b) => b.textContent === text)!;
export const field = () => document.querySelector<HTMLInputElement>('.size-dialog__body input')!;
