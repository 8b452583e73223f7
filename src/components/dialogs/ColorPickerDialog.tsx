import { useRef } from 'react';
import { DialogButton } from './DialogButton';
import { DialogFrame } from './DialogFrame';

export const DEFAULT_PICKER_COLOR = '#22d3ee';

export interface ColorPickerDialogProps {
  title: string;
  defaultValue?: string;
  onClose: () => void;
  onSubmit: (value: string | null) => void;
}

export function ColorPickerDialog({ title, defaultValue, onClose, onSubmit }: ColorPickerDialogProps) {
  const colorRef = useRef<HTMLInputElement>(null);
  return (
    <DialogFrame
      titleId="color-title"
      title={title}
      onClose={onClose}
      footer={
        <>
          <DialogButton onClick={onClose}>Cancel</DialogButton>
          <DialogButton primary isDefault onClick={() => onSubmit(colorRef.current?.value ?? null)}>
            OK
          </DialogButton>
        </>
      }
    >
      <input ref={colorRef} type="color" className="size-dialog__color" defaultValue={defaultValue || DEFAULT_PICKER_COLOR} />
    </DialogFrame>
  );
}
