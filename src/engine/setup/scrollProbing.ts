/**
 * Where the browser has no scroll anchoring of its own, the view keeps the text in sight steady across
 * each update by hit-testing the page every five pixels down from the top of the window until it finds
 * one of its blocks. In this browser view each hit test walks the whole page: at 300,000 words a
 * keystroke spent a tenth of a second there. Edits happen at the selection, which the view scrolls into
 * sight itself, so the view is told that the browser anchors scrolling, and skips the probing.
 */
export function skipScrollProbing(viewElement: HTMLElement): void {
  const style = viewElement.style as CSSStyleDeclaration & { overflowAnchor?: string };
  if (style.overflowAnchor == null) style.overflowAnchor = 'none';
}
