import { useEffect, useRef, type KeyboardEvent, type MouseEvent } from 'react';
import { createPortal } from 'react-dom';
import { DialogButton } from '../dialogs';
import '../dialogs/dialogs.css';
import './AboutDialog.css';

export interface AboutDialogProps {
  onClose: () => void;
}

/** The product's name, maker and version; OK, Escape or a click beside the box closes it. */
export function AboutDialog({ onClose }: AboutDialogProps) {
  const boxRef = useRef<HTMLDivElement>(null);
  useEffect(() => {
    boxRef.current?.querySelector<HTMLButtonElement>('.size-dialog__btn--primary')?.focus();
  }, []);
  const closeOnBackdrop = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) onClose();
  };
  const closeOnEscape = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== 'Escape') return;
    event.stopPropagation();
    onClose();
  };
  return createPortal(
    <div
      className="size-dialog-backdrop"
      role="dialog"
      aria-modal="true"
      aria-labelledby="about-dialog-title"
      tabIndex={-1}
      onClick={closeOnBackdrop}
      onKeyDown={closeOnEscape}
    >
      <div className="size-dialog about-dialog" ref={boxRef}>
        <div className="size-dialog__header" id="about-dialog-title">
          About QIRO Folira
        </div>
        <div className="size-dialog__body about-dialog__body">
          <img src="/assets/qiro-studios-1024.png" alt="QIRO Kelvane Studios" width={64} height={64} />
          <div className="about-dialog__copy">
            <div className="about-dialog__title">QIRO Folira</div>
            <div className="about-dialog__subtitle">QIRO Kelvane Studios</div>
            <div className="about-dialog__row about-dialog__row--version">v{__APP_VERSION__}</div>
            <div className="about-dialog__row">A document processor that keeps every document in a file of your own.</div>
            <div className="about-dialog__row">Opens and saves .folira, Word, Markdown and plain-text documents.</div>
            <div className="about-dialog__row">Rich text, tables and images, in four colour themes.</div>
          </div>
        </div>
        <div className="size-dialog__footer">
          <DialogButton primary onClick={onClose}>
            OK
          </DialogButton>
        </div>
      </div>
    </div>,
    document.body,
  );
}
