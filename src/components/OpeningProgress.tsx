import { useEffect, useState } from 'react';
import './OpeningProgress.css';

/** An open quicker than this shows in the status bar alone; a longer one also draws a line over the page. */
export const OPENING_LINE_AFTER_MS = 300;

/** What the editor refuses while it waits for the new document; each shows the line at once. */
const REFUSED_INPUT = ['keydown', 'beforeinput', 'paste', 'drop'] as const;
const MODIFIER_KEYS = new Set(['Control', 'Shift', 'Alt', 'Meta', 'AltGraph', 'CapsLock']);

export interface OpeningProgressProps {
  /** What the window says while a document opens; null when none is. */
  opening: string | null;
}

/**
 * The line that shows an open past a moment. Input made meanwhile reaches no document; the
 * line then shows at once, so the window never takes a key without showing why nothing came of it.
 */
export function OpeningProgress({ opening }: OpeningProgressProps) {
  const [shown, setShown] = useState(false);
  const active = opening !== null;
  useEffect(() => {
    if (!active) {
      setShown(false);
      return;
    }
    const timer = window.setTimeout(() => setShown(true), OPENING_LINE_AFTER_MS);
    const refused = (event: Event) => {
      if (!(event instanceof KeyboardEvent && MODIFIER_KEYS.has(event.key))) setShown(true);
    };
    for (const type of REFUSED_INPUT) document.addEventListener(type, refused, true);
    return () => {
      window.clearTimeout(timer);
      for (const type of REFUSED_INPUT) document.removeEventListener(type, refused, true);
    };
  }, [active]);
  if (!opening || !shown) return null;
  return (
    <div className="opening-progress" role="progressbar" aria-label={opening}>
      <div className="opening-progress__bar" />
    </div>
  );
}
