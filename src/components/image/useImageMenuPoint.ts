import { useCallback, useEffect, useState, type RefObject } from 'react';
import type { FoliraEditor } from '../../engine';
import { imageMenuPoint } from './imageMenuPoint';

export interface MenuPoint {
  x: number;
  y: number;
}

/**
 * The point where the image menu is open, set by a right-click on an image inside the
 * editor host, which becomes the selected image (the browser view's own menu is then
 * suppressed); any other right-click is left to the browser view. `close` clears it.
 */
export function useImageMenuPoint(
  hostRef: RefObject<HTMLElement | null>,
  editor: FoliraEditor | null,
): { point: MenuPoint | null; close: () => void } {
  const [point, setPoint] = useState<MenuPoint | null>(null);
  useEffect(() => {
    const host = hostRef.current;
    if (!host) return;
    const onContextMenu = (event: MouseEvent) => {
      const at = imageMenuPoint(event, host, editor);
      if (!at) return;
      event.preventDefault();
      setPoint(at);
    };
    host.addEventListener('contextmenu', onContextMenu);
    return () => host.removeEventListener('contextmenu', onContextMenu);
  }, [hostRef, editor]);
  const close = useCallback(() => setPoint(null), []);
  return { point, close };
}
