import { useRef, useState } from 'react';
import { DialogButton } from './DialogButton';
import { DialogFrame } from './DialogFrame';
import { DialogMessage } from './DialogMessage';

export interface PromptDialogProps {
  title: string;
  message?: string;
  defaultValue?: string;
  okLabel?: string;
  cancelLabel?: string;
  onClose: () => void;
  onSubmit: (value: string | null) => void;
}

export function PromptDialog({ title, message, defaultValue = '', okLabel = 'OK', cancelLabel = 'Cancel', onClose, onSubmit }: PromptDialogProps) {
  const [value, setValue] = useState(defaultValue);
  const fieldRef = useRef<HTMLInputElement>(null);
  return (
    <DialogFrame
      titleId="prompt-title"
      title={title}
      onClose={onClose}
      fieldRef={fieldRef}
      footer={
        <>
          <DialogButton onClick={onClose}>{cancelLabel}</DialogButton>
          <DialogButton primary isDefault onClick={() => onSubmit(value)}>
            {okLabel}
          </DialogButton>
        </>
      }
    >
      {message ? <DialogMessage message={message} className="size-dialog__message--above-field" /> : null}
      <input
        ref={fieldRef}
        type="text"
        className="size-dialog__input"
        value={value}
        onChange={(event) => setValue(event.target.value)}
      />
    </DialogFrame>
  );
}
