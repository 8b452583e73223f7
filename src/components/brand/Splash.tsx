import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import './Splash.css';

export const SPLASH_MIN_MS = 1500;
export const SPLASH_FADE_MS = 220;

export interface SplashProps {
  visible: boolean;
}

/** Covers the window while the editor starts: fully shown for at least SPLASH_MIN_MS, then fades out. */
export function Splash({ visible }: SplashProps) {
  const shownAtRef = useRef(performance.now());
  const [displayed, setDisplayed] = useState(visible);
  const [mounted, setMounted] = useState(visible);

  useEffect(() => {
    if (visible) {
      shownAtRef.current = performance.now();
      setDisplayed(true);
      setMounted(true);
      return;
    }
    const hold = Math.max(0, SPLASH_MIN_MS - (performance.now() - shownAtRef.current));
    const fade = window.setTimeout(() => setDisplayed(false), hold);
    const leave = window.setTimeout(() => setMounted(false), hold + SPLASH_FADE_MS);
    return () => {
      window.clearTimeout(fade);
      window.clearTimeout(leave);
    };
  }, [visible]);

  if (!mounted) return null;
  return createPortal(
    <div className="folira-splash" aria-hidden={displayed ? undefined : true}>
      <div className="folira-splash__inner">
        <img className="folira-splash__logo" src="/folira-icon.png" alt="" draggable={false} />
        <div className="folira-splash__name">QIRO Folira</div>
        <div className="folira-splash__tagline">
          <span>Human / AI — Development</span>
          <span className="folira-splash__version">v{__APP_VERSION__}</span>
        </div>
        <div className="folira-splash__progress">
          <div className="folira-splash__progress-bar" />
        </div>
        <div className="folira-splash__status">Loading document…</div>
      </div>
    </div>,
    document.body,
  );
}
