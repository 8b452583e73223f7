import { useEffect, useRef, useState } from 'react';
import { applyTheme } from './applyTheme';
import { APP_THEMES, type ThemeId } from './themes';
import './ThemePopover.css';

export interface ThemePopoverProps {
  currentTheme: ThemeId;
  onThemeChange: (id: ThemeId) => void;
}

/** The toolbar's theme picker: a trigger that opens a list of the four themes. */
export function ThemePopover({ currentTheme, onThemeChange }: ThemePopoverProps) {
  const [open, setOpen] = useState(false);
  const triggerRef = useRef<HTMLButtonElement>(null);
  const panelRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const closeOnOutsidePress = (event: MouseEvent) => {
      const target = event.target as Node | null;
      // The trigger toggles by itself; closing here too would reopen it at once.
      if (target && (panelRef.current?.contains(target) || triggerRef.current?.contains(target))) return;
      setOpen(false);
    };
    document.addEventListener('mousedown', closeOnOutsidePress);
    return () => document.removeEventListener('mousedown', closeOnOutsidePress);
  }, [open]);

  const choose = (id: ThemeId) => {
    applyTheme(id);
    onThemeChange(id);
    setOpen(false);
  };

  return (
    <div className="settings-popover">
      <button
        ref={triggerRef}
        type="button"
        className="settings-popover__trigger"
        aria-label="Theme"
        title="Theme"
        onClick={() => setOpen((wasOpen) => !wasOpen)}
      >
        <svg width="16" height="16" viewBox="0 0 16 16" aria-hidden="true" fill="currentColor">
          <circle cx="4" cy="4" r="2" />
          <circle cx="12" cy="4" r="2" />
          <circle cx="4" cy="12" r="2" />
          <circle cx="12" cy="12" r="2" />
        </svg>
      </button>
      {open && (
        <div ref={panelRef} className="settings-popover__panel">
          <div className="settings-popover__header">Theme</div>
          <div className="settings-popover__themes">
            {APP_THEMES.map((theme) => {
              const active = theme.id === currentTheme;
              return (
                <button
                  key={theme.id}
                  type="button"
                  className={active ? 'settings-popover__theme is-active' : 'settings-popover__theme'}
                  onClick={() => choose(theme.id)}
                >
                  <span className="check">{active ? '✓' : ''}</span>
                  <span>{theme.label}</span>
                </button>
              );
            })}
          </div>
        </div>
      )}
    </div>
  );
}
