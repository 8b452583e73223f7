import { DialogButton } from './DialogButton';
import { DialogFrame } from './DialogFrame';
import { DialogMessage } from './DialogMessage';
import type { ChoiceOptions } from '../../app/dialogTypes';

export interface ChoiceDialogProps extends ChoiceOptions {
  onClose: () => void;
  /** The index of the chosen button. */
  onSubmit: (index: number) => void;
}

/** A question with several answers besides Cancel; Enter answers the primary one, or cancels where that one destroys something. */
export function ChoiceDialog({ title, message, choices, cancelLabel = 'Cancel', onClose, onSubmit }: ChoiceDialogProps) {
  const primary = choices.length - 1;
  const cancelIsDefault = primary < 0 || choices[primary].destructive === true;
  return (
    <DialogFrame
      titleId="choice-title"
      title={title}
      onClose={onClose}
      footer={
        <>
          <DialogButton isDefault={cancelIsDefault} onClick={onClose}>
            {cancelLabel}
          </DialogButton>
          {choices.map((choice, index) => (
            <DialogButton
              key={choice.label}
              primary={index === primary}
              destructive={choice.destructive}
              isDefault={index === primary && !cancelIsDefault}
              onClick={() => onSubmit(index)}
            >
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
