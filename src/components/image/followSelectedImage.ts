import type { FoliraEditor } from '../../engine';

/**
 * Calls `measure` whenever the selected image may have moved or changed size: after each change of the
 * editor's state (selection, document, a swapped document), a scroll anywhere, a resize of the window or
 * of the document's page and the boxes around it, a picture finishing loading, and a change of the
 * styles that place the page (the zoom, a live resize preview). `measure` answers whether the box moved;
 * while it keeps moving (a transition) it is measured again each frame, and once it rests no frame is
 * asked for: an idle window draws nothing. Answers the function that stops following.
 */
export function followWhenMoved(editor: FoliraEditor, measure: () => boolean): () => void {
  let frame = 0;
  const onFrame = () => {
    frame = 0;
    if (measure()) schedule();
  };
  const schedule = () => {
    if (frame === 0) frame = requestAnimationFrame(onFrame);
  };

  const raw = editor.raw;
  const page = raw.view.dom;
  const stopChanges = editor.onChange(schedule);
  raw.on('transaction', schedule);
  window.addEventListener('scroll', schedule, { capture: true, passive: true });
  window.addEventListener('resize', schedule);
  page.addEventListener('load', schedule, true);
  const sizes = new ResizeObserver(schedule);
  for (let box: Element | null = page; box; box = box.parentElement) sizes.observe(box);
  const styles = new MutationObserver(schedule);
  styles.observe(document.documentElement, { attributes: true, attributeFilter: ['style', 'class'] });
  for (let box: Element | null = page.parentElement; box && box !== document.documentElement; box = box.parentElement) {
    styles.observe(box, { attributes: true, attributeFilter: ['style', 'class'] });
  }
  measure();

  return () => {
    if (frame !== 0) cancelAnimationFrame(frame);
    stopChanges();
    raw.off('transaction', schedule);
    window.removeEventListener('scroll', schedule, { capture: true });
    window.removeEventListener('resize', schedule);
    page.removeEventListener('load', schedule, true);
    sizes.disconnect();
    styles.disconnect();
  };
}
