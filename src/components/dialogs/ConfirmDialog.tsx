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

export function ConfirmDialog({ title, message, okLabel = 'OK', cancelLabel = 'Cancel', destructive = false, onClose, onSubmit }: ConfirmDialogProps) {
  return (
    <DialogFrame
      titleId="confirm-title"
      title={title}
      onClose={onClose}
      footer={
        <>
          <DialogButton onClick={onClose}>{cancelLabel}</DialogButton>
          <DialogButton primary destructive={destructive} onClick={() => onSubmit(true)}>
            {okLabel}
          </DialogButton>
        </>
      }
    >
      {message ? <DialogMessage message={message} /> : null}
    </DialogFrame>
  );
}
