import type { AppCommandContext } from './context';

export type ClipboardAction = 'cut' | 'copy' | 'paste';

/** Whether the keyboard focus is somewhere text can be cut from or pasted into. */
function focusTakesText(): boolean {
  const active = document.activeElement;
  return active instanceof HTMLInputElement || active instanceof HTMLTextAreaElement || (active instanceof HTMLElement && active.isContentEditable);
}

/**
 * The browser view's own editing command on the current focus and selection, through the
 * desktop clipboard. With the focus on no text (a button), the document takes it first so the
 * command acts on the document's selection. A refusal goes unreported.
 */
export function runClipboardAction(ctx: AppCommandContext, action: ClipboardAction): void {
  if (!focusTakesText()) ctx.editor?.raw.view.focus();
  try {
    document.execCommand(action);
  } catch {
    // The view may refuse script access to the clipboard; nothing to tell the user.
  }
}
