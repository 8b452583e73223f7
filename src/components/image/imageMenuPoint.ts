import type { FoliraEditor } from '../../engine';

const SELECTED_NODE = 'ProseMirror-selectednode';

/** The image element a right-click landed on, or inside, below the editor host. */
function imageElementAt(event: MouseEvent, host: HTMLElement): HTMLImageElement | null {
  for (let node = event.target as Element | null; node && node !== host; node = node.parentElement) {
    if (node instanceof HTMLImageElement) return node;
  }
  return null;
}

/**
 * Where the image menu opens for a right-click inside the editor host: the pointer's
 * viewport point when the click is on an image, else null and the browser view's own
 * menu is left alone. The view here sends the right-click's menu event on the press,
 * before the editor would select anything, so an image that is not yet the selected
 * node is selected first: the menu always acts on the image it was opened on.
 */
export function imageMenuPoint(event: MouseEvent, host: HTMLElement, editor: FoliraEditor | null): { x: number; y: number } | null {
  const image = imageElementAt(event, host);
  if (!image) return null;
  if (!image.classList.contains(SELECTED_NODE)) {
    if (!editor || editor.raw.isDestroyed) return null;
    const { view } = editor.raw;
    if (!view.dom.contains(image)) return null;
    const pos = view.posAtDOM(image, 0);
    if (view.state.doc.nodeAt(pos)?.type.name !== 'image') return null;
    editor.raw.commands.setNodeSelection(pos);
    if (!editor.isImageSelected()) return null;
  }
  return { x: event.clientX, y: event.clientY };
}
