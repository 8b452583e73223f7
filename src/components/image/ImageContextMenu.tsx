import { Fragment, useEffect, useRef } from 'react';
import type { FoliraEditor } from '../../engine';
import { FlyoutSubmenu } from './FlyoutSubmenu';
import { IMAGE_MENU_ACTIONS, IMAGE_MENU_GROUPS, type ImageMenuEntry } from './imageMenuEntries';
import { placeMenu } from './menuPlacement';
import './ImageContextMenu.css';

export interface ImageContextMenuProps {
  editor: FoliraEditor | null;
  /** The right-click point in viewport px. */
  x: number;
  y: number;
  /** Runs an entry on the selected image; an action that waits answers when it ends. */
  run: (entry: ImageMenuEntry, editor: FoliraEditor) => void | Promise<void>;
  onClose: () => void;
}

/**
 * The right-click menu of the selected image. Each entry acts on the image selected
 * when it runs; the menu closes when the entry has ended, so one that waits for a
 * dialog, the host or the clipboard keeps it open till then.
 */
export function ImageContextMenu({ editor, x, y, run, onClose }: ImageContextMenuProps) {
  const menuRef = useRef<HTMLDivElement>(null);
  const mounted = useRef(true);
  const closeRef = useRef(onClose);
  closeRef.current = onClose;

  useEffect(() => {
    mounted.current = true;
    const onMouseDown = (event: MouseEvent) => {
      if (!menuRef.current?.contains(event.target as Node)) closeRef.current();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === 'Escape') closeRef.current();
    };
    document.addEventListener('mousedown', onMouseDown);
    document.addEventListener('keydown', onKeyDown);
    return () => {
      mounted.current = false;
      document.removeEventListener('mousedown', onMouseDown);
      document.removeEventListener('keydown', onKeyDown);
    };
  }, []);

  if (!editor) return null;
  const { left, top, flipLeft } = placeMenu(x, y, window.innerWidth, window.innerHeight);

  const pick = async (entry: ImageMenuEntry) => {
    try {
      await run(entry, editor);
    } catch (failure) {
      // Actions report their own failures; one that slips through is still not the menu's to throw.
      console.error('[QIRO Folira] Image menu action failed:', failure);
    } finally {
      // A menu already closed by an outside click (and maybe opened anew) is left alone.
      if (mounted.current) closeRef.current();
    }
  };

  return (
    <div
      ref={menuRef}
      className="img-ctx"
      role="menu"
      aria-label="Image"
      style={{ left, top }}
      onContextMenu={(event) => event.preventDefault()}
      // The editor keeps the focus and its selected image.
      onMouseDown={(event) => event.preventDefault()}
    >
      <div className="img-ctx__title">Image</div>
      {IMAGE_MENU_GROUPS.map((group) => (
        <FlyoutSubmenu key={group.label} group={group} flipLeft={flipLeft} onPick={pick} />
      ))}
      {IMAGE_MENU_ACTIONS.map((section, index) => (
        <Fragment key={index}>
          <div className="img-ctx__sep" role="separator" />
          {section.map((entry) => (
            <button key={entry.command} type="button" role="menuitem" className="img-ctx__item" onClick={() => pick(entry)}>
              {entry.label}
            </button>
          ))}
        </Fragment>
      ))}
    </div>
  );
}
