import { useCallback, useEffect, useRef, useState, type MouseEvent } from 'react';
import type { MenuDef, MenuItem } from '../../commands/menuTypes';
import { useRafStateSetter } from './useRafStateSetter';
import './MenuBar.css';

/** How long the menu stays after the pointer leaves a flyout. */
export const FLYOUT_CLOSE_MS = 80;

export interface MenuBarProps {
  menus: readonly MenuDef[];
}

const hasSubmenu = (item: MenuItem) => (item.submenu?.length ?? 0) > 0;

/** Keeps the keyboard focus where it is (the document), so Cut and Paste act on its selection. */
const keepFocus = (event: MouseEvent) => event.preventDefault();

interface PanelProps {
  items: readonly MenuItem[];
  /** 0 for the drop-down, n for a flyout n levels deep. */
  level: number;
  /** Open flyouts: the index of the open entry at each level. */
  flyouts: readonly number[];
  onHover: (level: number, index: number, item: MenuItem) => void;
  onRun: (item: MenuItem) => void;
  onFlyoutLeave: () => void;
}

function MenuEntries({ items, level, flyouts, onHover, onRun, onFlyoutLeave }: PanelProps) {
  return (
    <>
      {items.map((item, index) => {
        if (item.separator) return <div key={index} className="menu-separator" role="separator" />;
        const label = <span style={item.style}>{item.label}</span>;
        if (hasSubmenu(item)) {
          const open = flyouts[level] === index;
          return (
            <div
              key={index}
              role="menuitem"
              aria-haspopup="menu"
              aria-expanded={open}
              tabIndex={0}
              className={`menu-dropdown__item menu-dropdown__item--has-flyout${open ? ' menu-dropdown__item--has-flyout-open' : ''}`}
              onMouseDown={keepFocus}
              onMouseEnter={() => onHover(level, index, item)}
            >
              {label}
              <span className="menu-dropdown__caret">{'\u203a'}</span>
              {open && (
                <div className="menu-flyout" role="menu" onMouseLeave={onFlyoutLeave}>
                  <MenuEntries
                    items={item.submenu!}
                    level={level + 1}
                    flyouts={flyouts}
                    onHover={onHover}
                    onRun={onRun}
                    onFlyoutLeave={onFlyoutLeave}
                  />
                </div>
              )}
            </div>
          );
        }
        return (
          <button
            key={index}
            type="button"
            role="menuitem"
            className="menu-dropdown__item"
            disabled={item.disabled}
            onMouseDown={keepFocus}
            onMouseEnter={() => onHover(level, index, item)}
            onClick={() => onRun(item)}
          >
            {label}
            {item.shortcut ? <span className="menu-dropdown__shortcut">{item.shortcut}</span> : null}
          </button>
        );
      })}
    </>
  );
}

/** The row of menus along the top edge; every entry runs what its record says, nothing more. */
export function MenuBar({ menus }: MenuBarProps) {
  const [openMenu, setOpenMenu] = useState<string | null>(null);
  const [flyouts, setFlyoutsBatched, setFlyoutsNow] = useRafStateSetter<readonly number[]>([]);
  const closeTimer = useRef<number | null>(null);
  const barRef = useRef<HTMLDivElement>(null);

  const cancelClose = useCallback(() => {
    if (closeTimer.current === null) return;
    window.clearTimeout(closeTimer.current);
    closeTimer.current = null;
  }, []);

  const close = useCallback(() => {
    cancelClose();
    setOpenMenu(null);
    setFlyoutsNow([]);
  }, [cancelClose, setFlyoutsNow]);

  const scheduleClose = useCallback(() => {
    cancelClose();
    closeTimer.current = window.setTimeout(() => {
      closeTimer.current = null;
      setOpenMenu(null);
      setFlyoutsNow([]);
    }, FLYOUT_CLOSE_MS);
  }, [cancelClose, setFlyoutsNow]);

  useEffect(() => cancelClose, [cancelClose]);

  useEffect(() => {
    if (openMenu === null) return;
    const onPress = (event: globalThis.MouseEvent) => {
      if (!barRef.current?.contains(event.target as Node)) close();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') close();
    };
    document.addEventListener('mousedown', onPress);
    window.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onPress);
      window.removeEventListener('keydown', onKey);
    };
  }, [openMenu, close]);

  const open = (label: string) => {
    cancelClose();
    setOpenMenu(label);
    setFlyoutsNow([]);
  };

  const onHover = (level: number, index: number, item: MenuItem) => {
    cancelClose();
    setFlyoutsBatched(hasSubmenu(item) ? [...flyouts.slice(0, level), index] : flyouts.slice(0, level));
  };

  const run = (item: MenuItem) => {
    close();
    item.onClick?.();
    close();
  };

  // Entries and menu buttons hold a pending close off; separators and panel padding do not.
  const holdOpen = (event: MouseEvent) => {
    const target = event.target as Element;
    if (target.classList.contains('menu-item') || target.closest('.menu-dropdown__item, .menu-item__button')) cancelClose();
  };

  return (
    <div className="menu-bar" role="menubar" ref={barRef} onMouseOver={holdOpen}>
      {menus.map((menu) => {
        const isOpen = openMenu === menu.label;
        return (
          <div key={menu.label} className={isOpen ? 'menu-item menu-item--open' : 'menu-item'}>
            <button
              type="button"
              className="menu-item__button"
              aria-haspopup="menu"
              aria-expanded={isOpen}
              onMouseDown={keepFocus}
              onClick={() => (isOpen ? close() : open(menu.label))}
              onMouseEnter={() => {
                if (openMenu !== null && !isOpen) open(menu.label);
              }}
            >
              {menu.label}
            </button>
            {isOpen && (
              <div
                className="menu-dropdown"
                role="menu"
                aria-label={menu.label}
                onMouseLeave={() => {
                  if (flyouts.length === 0) close();
                }}
              >
                <MenuEntries items={menu.items} level={0} flyouts={flyouts} onHover={onHover} onRun={run} onFlyoutLeave={scheduleClose} />
              </div>
            )}
          </div>
        );
      })}
    </div>
  );
}
