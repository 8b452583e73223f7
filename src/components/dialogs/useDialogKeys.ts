import { useEffect, useRef, type RefObject } from 'react';
import { holdKeyboard, keyboardHolder } from './keyboardHold';

/** Marks the button that Enter answers and that has the focus when the dialog is shown. */
export const DEFAULT_BUTTON_ATTRIBUTE = 'data-dialog-default';

const FOCUSABLE = 'button:not([disabled]), input:not([disabled]), select, textarea, [tabindex]:not([tabindex="-1"])';

/** The element that takes the focus when the dialog is shown or when the focus strays: the field, else the default button, else the box. */
function focusTarget(box: HTMLElement, field: HTMLElement | null | undefined): HTMLElement {
  return field ?? box.querySelector<HTMLElement>(`[${DEFAULT_BUTTON_ATTRIBUTE}]`) ?? box;
}

/**
 * The dialog holds the keyboard while it is shown: the focus stays inside it (Tab goes round its
 * controls), Enter answers the focused button or else the default one, Escape cancels, Space presses
 * a button only once Tab has moved the focus, and no key reaches the window behind it. The focus goes back where it was when the dialog goes, unless
 * something else has taken it meanwhile.
 */
export function useDialogKeys(boxRef: RefObject<HTMLElement | null>, onEscape: () => void, fieldRef?: RefObject<HTMLInputElement | null>): void {
  const escapeRef = useRef(onEscape);
  escapeRef.current = onEscape;
  // Kept in a ref so a re-run of the effect does not mistake the dialog's own field for the element to return to.
  const previousRef = useRef<HTMLElement | null | undefined>(undefined);
  useEffect(() => {
    const box = boxRef.current;
    if (!box) return;
    if (previousRef.current === undefined) {
      previousRef.current = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    }
    const field = fieldRef?.current;
    if (field) {
      field.focus();
      field.select();
    } else {
      focusTarget(box, field).focus();
    }
    const release = holdKeyboard(box);
    // Space presses a button the user has moved to, never the one the dialog gave the focus to: words typed on
    // as the dialog comes up must not answer it.
    let movedByKeys = false;
    const onKeyDown = (event: KeyboardEvent) => {
      if (keyboardHolder() !== box || event.isComposing) return;
      const target = event.target instanceof HTMLElement && box.contains(event.target) ? event.target : null;
      if (event.key === 'Escape') {
        take(event);
        escapeRef.current();
      } else if (event.key === 'Enter') {
        take(event);
        const button = target instanceof HTMLButtonElement ? target : box.querySelector<HTMLElement>(`[${DEFAULT_BUTTON_ATTRIBUTE}]`);
        button?.click();
      } else if (event.key === 'Tab') {
        take(event);
        movedByKeys = true;
        const controls = [...box.querySelectorAll<HTMLElement>(FOCUSABLE)];
        if (controls.length === 0) return box.focus();
        const at = target ? controls.indexOf(target) : -1;
        const next = at < 0 ? (event.shiftKey ? controls.length - 1 : 0) : (at + (event.shiftKey ? -1 : 1) + controls.length) % controls.length;
        controls[next].focus();
      } else if (event.key === ' ' && target instanceof HTMLButtonElement && !movedByKeys) {
        take(event);
      } else if (!target) {
        // A key meant for the window behind: it goes nowhere, and the focus comes back to the dialog.
        take(event);
        focusTarget(box, fieldRef?.current).focus();
      }
    };
    // The focus is not pulled back when something behind takes it (a load ending behind the dialog hands the editor
    // the keyboard), since the editor then keeps its selection as it was; the next key goes to the dialog all the same.
    window.addEventListener('keydown', onKeyDown, true);
    return () => {
      window.removeEventListener('keydown', onKeyDown, true);
      release();
      const previous = previousRef.current;
      const focusLost = !document.activeElement || document.activeElement === document.body || box.contains(document.activeElement);
      if (focusLost && previous?.isConnected) previous.focus();
    };
  }, [boxRef, fieldRef]);
}

function take(event: KeyboardEvent): void {
  event.preventDefault();
  event.stopImmediatePropagation();
}
