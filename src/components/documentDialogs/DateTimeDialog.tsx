import { useState } from 'react';
import { createPortal } from 'react-dom';
import { DialogButton, DialogFrame } from '../dialogs';
import { FORMATS } from './dateTimeFormats';
import { useCloseOnEscape } from './useCloseOnEscape';
import './DateTimeDialog.css';

export interface DateTimeDialogProps {
  onClose: () => void;
  onInsert: (text: string) => void;
}

/** Insert Date / Time: one format chosen from the list, its text previewed and inserted as shown. */
export function DateTimeDialog({ onClose, onInsert }: DateTimeDialogProps) {
  // The text is computed on choosing, not on insert, so what is inserted is what the preview showed.
  const [chosen, setChosen] = useState(() => ({ id: FORMATS[0].id, text: FORMATS[0].fn() }));
  useCloseOnEscape(onClose);
  const choose = (index: number) => setChosen({ id: FORMATS[index].id, text: FORMATS[index].fn() });
  const insert = () => {
    onInsert(chosen.text);
    onClose();
  };
  return createPortal(
    <DialogFrame
      titleId="datetime-title"
      title="Insert Date / Time"
      onClose={onClose}
      footer={
        <>
          <DialogButton onClick={onClose}>Cancel</DialogButton>
          <DialogButton primary onClick={insert}>
            Insert
          </DialogButton>
        </>
      }
    >
      <div className="datetime-dialog__formats" role="radiogroup" aria-labelledby="datetime-title">
        {FORMATS.map((format, index) => (
          <label key={format.id} className="datetime-dialog__format">
            <input type="radio" name="datetime-format" value={format.id} checked={chosen.id === format.id} onChange={() => choose(index)} />
            {format.label}
          </label>
        ))}
      </div>
      <div className="datetime-dialog__preview">Preview: {chosen.text}</div>
    </DialogFrame>,
    document.body,
  );
}
