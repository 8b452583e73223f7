import type { ReactNode } from 'react';

/** Confirmations whose OK destroys something show it in this red in every theme. */
export const DESTRUCTIVE_COLOR = '#c0392b';

interface DialogButtonProps {
  primary?: boolean;
  destructive?: boolean;
  onClick: () => void;
  children: ReactNode;
}

export function DialogButton({ primary = false, destructive = false, onClick, children }: DialogButtonProps) {
  return (
    <button
      type="button"
      className={primary ? 'size-dialog__btn size-dialog__btn--primary' : 'size-dialog__btn'}
      style={destructive ? { background: DESTRUCTIVE_COLOR, borderColor: DESTRUCTIVE_COLOR } : undefined}
      onClick={onClick}
    >
      {children}
    </button>
  );
}
