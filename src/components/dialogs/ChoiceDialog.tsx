import { DialogButton } from './DialogButton';
import { DialogFrame } from './DialogFrame';
import { DialogMessage } from './DialogMessage';
import type { ChoiceOptions } from '../../app/dialogTypes';

export interface ChoiceDialogProps extends ChoiceOptions {
  onClose: () => void;
  /** The index of the chosen button. */
  onSubmit: (index: number) => void;
}

/** A question with several answers besides Cancel; like the confirmation, it handles no keys. */
export function ChoiceDialog({ title, message, choices, cancelLabel = 'Cancel', onClose, onSubmit }: ChoiceDialogProps) {
  return (
    <DialogFrame
      titleId="choice-title"
      title={title}
      onClose={onClose}
      footer={
        <>
          <DialogButton onClick={onClose}>{cancelLabel}</DialogButton>
          {choices.map((choice, index) => (
            <DialogButton key={choice.label} primary={index === choices.length - 1} destructive={choice.destructive} onClick={() => onSubmit(index)}>
              {choice.label}
            </DialogButton>
          ))}
        </>
      }
    >
      {message ? <DialogMessage message={message} /> : null}
    </DialogFrame>
  );
}
