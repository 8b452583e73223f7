import { useEffect, useRef, type RefObject } from 'react';

/**
 * Moves the focus into the dialog when it is shown, so keys stop reaching the
 * editor behind a modal, and gives it back when the dialog goes away unless
 * something else has taken it meanwhile.
 */
export function useDialogFocus(boxRef: RefObject<HTMLElement | null>, fieldRef?: RefObject<HTMLInputElement | null>): void {
  // Kept in a ref so a re-run of the effect does not mistake the dialog's own field for the element to return to.
  const previousRef = useRef<HTMLElement | null | undefined>(undefined);
  useEffect(() => {
    if (previousRef.current === undefined) {
      previousRef.current = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    }
    const field = fieldRef?.current;
    if (field) {
      field.focus();
      field.select();
    } else {
      boxRef.current?.focus();
    }
    return () => {
      const previous = previousRef.current;
      const focusLost = !document.activeElement || document.activeElement === document.body;
      if (focusLost && previous?.isConnected) previous.focus();
    };
  }, [boxRef, fieldRef]);
}
