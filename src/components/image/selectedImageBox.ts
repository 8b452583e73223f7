/** A box in viewport px. */
export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** Moves below this (px) are not worth a redraw. */
const TOLERANCE = 0.5;

/** The on-screen box of the selected image inside the editor's element, or null when no image is selected. */
export function measureSelectedImage(editorElement: HTMLElement): Box | null {
  const selected = editorElement.querySelector('.ProseMirror-selectednode');
  if (!(selected instanceof HTMLImageElement)) return null;
  const { left, top, width, height } = selected.getBoundingClientRect();
  return { left, top, width, height };
}

export function sameBox(a: Box | null, b: Box | null): boolean {
  if (!a || !b) return a === b;
  return (
    Math.abs(a.left - b.left) <= TOLERANCE &&
    Math.abs(a.top - b.top) <= TOLERANCE &&
    Math.abs(a.width - b.width) <= TOLERANCE &&
    Math.abs(a.height - b.height) <= TOLERANCE
  );
}
