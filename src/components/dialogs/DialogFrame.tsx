import { useRef, type MouseEvent, type ReactNode, type RefObject } from 'react';
import { useDialogKeys } from './useDialogKeys';
import './dialogs.css';

interface DialogFrameProps {
  titleId: string;
  title: string;
  onClose: () => void;
  footer: ReactNode;
  children?: ReactNode;
  /** The field that takes the focus; without one the box itself takes it. */
  fieldRef?: RefObject<HTMLInputElement | null>;
}

/** Backdrop, box, header, body and footer shared by the basic dialogs; Escape, like a click on the backdrop, closes. */
export function DialogFrame({ titleId, title, onClose, footer, children, fieldRef }: DialogFrameProps) {
  const boxRef = useRef<HTMLDivElement>(null);
  useDialogKeys(boxRef, onClose, fieldRef);
  const closeOnBackdrop = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) onClose();
  };
  return (
    <div className="size-dialog-backdrop" role="dialog" aria-modal="true" aria-labelledby={titleId} onClick={closeOnBackdrop}>
      <div className="size-dialog" ref={boxRef} tabIndex={-1}>
        <div className="size-dialog__header" id={titleId}>
          {title}
        </div>
        <div className="size-dialog__body">{children}</div>
        <div className="size-dialog__footer">{footer}</div>
      </div>
    </div>
  );
}
