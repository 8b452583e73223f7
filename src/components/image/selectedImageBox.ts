import type { FoliraEditor } from '../../engine';

/** A box in viewport px. */
export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** Moves below this (px) are not worth a redraw. */
const TOLERANCE = 0.5;

/**
 * The element of the image the editor holds as its node selection, or null. Found through
 * the selection rather than a search of the page, so a long document costs nothing per frame.
 */
export function selectedImageElement(editor: FoliraEditor): HTMLImageElement | null {
  if (editor.raw.isDestroyed || !editor.isImageSelected()) return null;
  const { view } = editor.raw;
  const element = view.nodeDOM(view.state.selection.from);
  return element instanceof HTMLImageElement && element.classList.contains('ProseMirror-selectednode') ? element : null;
}

/** The on-screen box of the selected image, or null when no image is selected. */
export function measureSelectedImage(editor: FoliraEditor): Box | null {
  const image = selectedImageElement(editor);
  if (!image) return null;
  const { left, top, width, height } = image.getBoundingClientRect();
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
