import { useCallback, useEffect, useState, type RefObject } from 'react';
import { selectedImageMenuPoint } from './selectedImageMenuPoint';

export interface MenuPoint {
  x: number;
  y: number;
}

/**
 * The point where the image menu is open, set by a right-click on the selected image
 * inside the editor host (the browser view's own menu is then suppressed); any other
 * right-click is left to the browser view. `close` clears it.
 */
export function useImageMenuPoint(hostRef: RefObject<HTMLElement | null>): { point: MenuPoint | null; close: () => void } {
  const [point, setPoint] = useState<MenuPoint | null>(null);
  useEffect(() => {
    const host = hostRef.current;
    if (!host) return;
    const onContextMenu = (event: MouseEvent) => {
      const at = selectedImageMenuPoint(event, host);
      if (!at) return;
      event.preventDefault();
      setPoint(at);
    };
    host.addEventListener('contextmenu', onContextMenu);
    return () => host.removeEventListener('contextmenu', onContextMenu);
  }, [hostRef]);
  const close = useCallback(() => setPoint(null), []);
  return { point, close };
}
