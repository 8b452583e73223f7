import { DialogButton } from './DialogButton';
import { DialogFrame } from './DialogFrame';
import { DialogMessage } from './DialogMessage';

export interface ConfirmDialogProps {
  title: string;
  message?: string;
  okLabel?: string;
  cancelLabel?: string;
  destructive?: boolean;
  onClose: () => void;
  onSubmit: (value: boolean) => void;
}

/** Enter answers OK, unless OK destroys something: then Enter, like Escape, cancels. */
export function ConfirmDialog({ title, message, okLabel = 'OK', cancelLabel = 'Cancel', destructive = false, onClose, onSubmit }: ConfirmDialogProps) {
  return (
    <DialogFrame
      titleId="confirm-title"
      title={title}
      onClose={onClose}
      footer={
        <>
          <DialogButton isDefault={destructive} onClick={onClose}>
            {cancelLabel}
          </DialogButton>
          <DialogButton primary destructive={destructive} isDefault={!destructive} onClick={() => onSubmit(true)}>
            {okLabel}
          </DialogButton>
        </>
      }
    >
      {message ? <DialogMessage message={message} /> : null}
    </DialogFrame>
  );
}
