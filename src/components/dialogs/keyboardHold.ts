/**
 * The window's modal questions, newest last. While one is shown it holds the keyboard: the
 * window's shortcuts stand aside and no key reaches anything behind it.
 */
const holders: HTMLElement[] = [];

/** Makes `box` the keyboard's holder until the answered function is called. */
export function holdKeyboard(box: HTMLElement): () => void {
  holders.push(box);
  return () => {
    const at = holders.lastIndexOf(box);
    if (at >= 0) holders.splice(at, 1);
  };
}

/** The question that holds the keyboard now, or null. */
export function keyboardHolder(): HTMLElement | null {
  return holders.at(-1) ?? null;
}
