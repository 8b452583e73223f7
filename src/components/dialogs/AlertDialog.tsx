import { DialogButton } from './DialogButton';
import { DialogFrame } from './DialogFrame';
import { DialogMessage } from './DialogMessage';

export interface AlertDialogProps {
  title: string;
  message: string;
  okLabel?: string;
  onClose: () => void;
}

export function AlertDialog({ title, message, okLabel = 'OK', onClose }: AlertDialogProps) {
  return (
    <DialogFrame
      titleId="alert-title"
      title={title}
      onClose={onClose}
      footer={
        <DialogButton primary isDefault onClick={onClose}>
          {okLabel}
        </DialogButton>
      }
    >
      <DialogMessage message={message} />
    </DialogFrame>
  );
}
