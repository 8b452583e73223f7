import { useCallback, useEffect, useRef, useState } from 'react';

export const SUBMENU_FLUSH_EVENT = '__menuBarSubmenuFlush';

/**
 * State whose changes are batched per animation frame: many hover changes within one frame
 * cost one render. The frame delivers the latest value through a window event.
 */
export function useRafStateSetter<T>(initial: T): [T, (value: T) => void, (value: T) => void] {
  const [state, setState] = useState(initial);
  const wanted = useRef<{ value: T } | null>(null);
  const frame = useRef<number | null>(null);

  useEffect(() => {
    const flush = (event: Event) => setState((event as CustomEvent<{ value: T }>).detail.value);
    window.addEventListener(SUBMENU_FLUSH_EVENT, flush);
    return () => {
      window.removeEventListener(SUBMENU_FLUSH_EVENT, flush);
      if (frame.current !== null) cancelAnimationFrame(frame.current);
    };
  }, []);

  const setBatched = useCallback((value: T) => {
    wanted.current = { value };
    if (frame.current !== null) return;
    frame.current = requestAnimationFrame(() => {
      frame.current = null;
      const detail = wanted.current;
      wanted.current = null;
      if (detail) window.dispatchEvent(new CustomEvent(SUBMENU_FLUSH_EVENT, { detail }));
    });
  }, []);

  /** Takes effect at once and drops any batched value still waiting for its frame. */
  const setNow = useCallback((value: T) => {
    wanted.current = null;
    setState(value);
  }, []);

  return [state, setBatched, setNow];
}
