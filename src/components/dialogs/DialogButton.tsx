import type { ReactNode } from 'react';
import { DEFAULT_BUTTON_ATTRIBUTE } from './useDialogKeys';

/** Confirmations whose OK destroys something show it in this red in every theme. */
export const DESTRUCTIVE_COLOR = '#c0392b';

interface DialogButtonProps {
  primary?: boolean;
  destructive?: boolean;
  /** The button Enter answers, which has the focus when the dialog is shown. */
  isDefault?: boolean;
  onClick: () => void;
  children: ReactNode;
}

export function DialogButton({ primary = false, destructive = false, isDefault = false, onClick, children }: DialogButtonProps) {
  return (
    <button
      type="button"
      className={primary ? 'size-dialog__btn size-dialog__btn--primary' : 'size-dialog__btn'}
      style={destructive ? { background: DESTRUCTIVE_COLOR, borderColor: DESTRUCTIVE_COLOR } : undefined}
      {...(isDefault ? { [DEFAULT_BUTTON_ATTRIBUTE]: '' } : {})}
      onClick={onClick}
    >
      {children}
    </button>
  );
}
