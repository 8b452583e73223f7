const SELECTED_NODE = 'ProseMirror-selectednode';

/**
 * Where the image menu opens for a right-click inside the editor host: the pointer's
 * viewport point when the click is on (or inside) the selected image, else null and
 * the browser view's own menu is left alone.
 */
export function selectedImageMenuPoint(event: MouseEvent, host: HTMLElement): { x: number; y: number } | null {
  for (let node = event.target as Element | null; node && node !== host; node = node.parentElement) {
    if (node.tagName === 'IMG' && node.classList.contains(SELECTED_NODE)) return { x: event.clientX, y: event.clientY };
  }
  return null;
}
