import { useEffect, useLayoutEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from 'react';
import type { FoliraEditor } from '../../engine';
import { RESIZE_HANDLES, resizedSize, rotationToward, type ResizeHandle, type Size } from './resizeGeometry';
import { followWhenMoved } from './followSelectedImage';
import { measureSelectedImage, sameBox, selectedImageElement, type Box } from './selectedImageBox';
import './ImageResizeOverlay.css';

export interface ImageResizeOverlayProps {
  editor: FoliraEditor | null;
}

export type HandleKind = ResizeHandle | 'rotate';

export const PREVIEW_SCALE_X = '--folira-img-preview-scale-x';
export const PREVIEW_SCALE_Y = '--folira-img-preview-scale-y';

interface DragState {
  startMouseX: number;
  startMouseY: number;
  /** Document px: the size attributes where set, else the laid-out size before zoom. */
  start: Size;
  keepAspect: boolean;
  handle: HandleKind;
  /** The image's centre in viewport px, the pivot of a rotation. */
  cx: number;
  cy: number;
  /** Viewport px per document px: the page zoom. */
  zoom: number;
}

interface Preview {
  sx: number;
  sy: number;
}

/** The size a drag starts from, in document px, whatever the page zoom. */
function startSize(editor: FoliraEditor, image: HTMLElement): Size {
  const attrs = editor.getActiveImageAttrs();
  return {
    width: attrs?.width || image.offsetWidth,
    height: attrs?.height || image.offsetHeight,
  };
}

/** Viewport px per document px: how much the page is scaled (the zoom). */
function pageScale(page: HTMLElement): number {
  const scale = page.offsetWidth > 0 ? page.getBoundingClientRect().width / page.offsetWidth : 1;
  return scale > 0 && Number.isFinite(scale) ? scale : 1;
}

/**
 * Eight resize handles and a rotate control over the selected image, following it
 * whenever something may have moved it. A resize shows as a live scale of the image and is written
 * once, at mouse-up; a rotation is written as it goes, one undo step for the drag.
 */
export function ImageResizeOverlay({ editor }: ImageResizeOverlayProps) {
  const [box, setBox] = useState<Box | null>(null);
  const [drag, setDrag] = useState<DragState | null>(null);
  const [preview, setPreview] = useState<Preview | null>(null);
  const pendingSize = useRef<Size | null>(null);
  const boxRef = useRef<Box | null>(null);

  useEffect(() => {
    if (!editor) return;
    const measure = () => {
      const measured = measureSelectedImage(editor);
      const moved = !sameBox(boxRef.current, measured);
      if (moved) {
        boxRef.current = measured;
        setBox(measured);
      }
      return moved;
    };
    const stop = followWhenMoved(editor, measure);
    return () => {
      stop();
      boxRef.current = null;
      setBox(null);
    };
  }, [editor]);

  useLayoutEffect(() => {
    const root = document.documentElement.style;
    if (preview) {
      root.setProperty(PREVIEW_SCALE_X, String(preview.sx));
      root.setProperty(PREVIEW_SCALE_Y, String(preview.sy));
    } else {
      root.removeProperty(PREVIEW_SCALE_X);
      root.removeProperty(PREVIEW_SCALE_Y);
    }
  }, [preview]);

  useEffect(() => {
    if (!drag || !editor) return;
    let lastRotation: number | null = null;
    const endGroup = drag.handle === 'rotate' ? editor.groupImageChanges() : null;
    const onMove = (event: MouseEvent) => {
      if (drag.handle === 'rotate') {
        const degrees = rotationToward(drag.cx, drag.cy, event.clientX, event.clientY);
        if (degrees !== lastRotation) editor.setImageRotation(degrees);
        lastRotation = degrees;
        return;
      }
      const dx = (event.clientX - drag.startMouseX) / drag.zoom;
      const dy = (event.clientY - drag.startMouseY) / drag.zoom;
      const size = resizedSize(drag.handle, drag.start, dx, dy, drag.keepAspect);
      setPreview({ sx: size.width / drag.start.width, sy: size.height / drag.start.height });
      pendingSize.current = { width: Math.round(size.width), height: Math.round(size.height) };
    };
    const onUp = () => {
      const size = pendingSize.current;
      pendingSize.current = null;
      if (size) editor.setImageSize(size.width, size.height);
      setPreview(null);
      setDrag(null);
    };
    document.addEventListener('mousemove', onMove);
    document.addEventListener('mouseup', onUp);
    return () => {
      document.removeEventListener('mousemove', onMove);
      document.removeEventListener('mouseup', onUp);
      endGroup?.();
    };
  }, [drag, editor]);

  if (!editor || !box) return null;

  const startDrag = (handle: HandleKind) => (event: ReactMouseEvent) => {
    // No text selection starts and the focus stays put, so the image stays selected.
    event.preventDefault();
    event.stopPropagation();
    const image = selectedImageElement(editor);
    if (!image) return;
    pendingSize.current = null;
    setDrag({
      startMouseX: event.clientX,
      startMouseY: event.clientY,
      start: startSize(editor, image),
      keepAspect: !event.shiftKey,
      handle,
      cx: box.left + box.width / 2,
      cy: box.top + box.height / 2,
      zoom: pageScale(editor.raw.view.dom),
    });
  };

  return (
    <div className="img-resize-overlay" style={{ left: box.left, top: box.top, width: box.width, height: box.height }}>
      {RESIZE_HANDLES.map((handle) => (
        <div
          key={handle}
          className={`img-resize-overlay__handle img-resize-overlay__handle--${handle}`}
          data-handle={handle}
          onMouseDown={startDrag(handle)}
        />
      ))}
      <div className="img-resize-overlay__rotate" data-handle="rotate" onMouseDown={startDrag('rotate')}>
        <div className="img-resize-overlay__rotate-line" />
        <div className="img-resize-overlay__rotate-knob" />
      </div>
    </div>
  );
}
