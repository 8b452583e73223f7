import { Plugin } from '@tiptap/pm/state';
import type { EditorView } from '@tiptap/pm/view';

/** The view's own margin between the selection and the edge of the scrolled area, in px. */
const SCROLL_MARGIN = 5;

/**
 * The view brings the selection into sight after every update by finding its box through the document
 * (a walk over the blocks before it) and then every scrolled ancestor. When typing, the caret stands
 * where the browser drew it, well inside the editor's scrolled area; then there is nothing to scroll,
 * and the browser's own caret box says so at once. Anything else is left to the view.
 */
function caretAlreadyInSight(view: EditorView): boolean {
  const scroller = view.dom.parentElement;
  if (!view.state.selection.empty || !scroller) return false;
  const selection = view.dom.ownerDocument.getSelection();
  if (!selection?.rangeCount || !selection.isCollapsed || !view.dom.contains(selection.focusNode)) return false;
  const caret = selection.getRangeAt(0).getBoundingClientRect();
  if (caret.height <= 0) return false;
  const area = scroller.getBoundingClientRect();
  return (
    caret.top >= area.top + SCROLL_MARGIN &&
    caret.bottom <= area.bottom - SCROLL_MARGIN &&
    caret.left >= area.left &&
    caret.right <= area.right
  );
}

export function caretInSightPlugin(): Plugin {
  return new Plugin({ props: { handleScrollToSelection: caretAlreadyInSight } });
}
