import { useRef, useState, type MouseEvent } from 'react';
import { createPortal } from 'react-dom';
import { DialogButton } from '../dialogs';
import { useDialogKeys } from '../dialogs/useDialogKeys';
import {
  DEFAULT_PRINT_OPTIONS,
  MAX_MARGIN_MM,
  MIN_MARGIN_MM,
  ORIENTATIONS,
  PAPER_SIZES,
  marginFromText,
  type Orientation,
  type PaperSize,
  type PrintOptions,
} from '../../styles/printOptions';
import '../dialogs/dialogs.css';
import './PrintDialog.css';

export interface PrintDialogProps {
  onClose: () => void;
  onPrint: (options: PrintOptions) => void;
}

/** Print Setup: paper, orientation and margin, always starting from the defaults. */
export function PrintDialog({ onClose, onPrint }: PrintDialogProps) {
  const [paperSize, setPaperSize] = useState<PaperSize>(DEFAULT_PRINT_OPTIONS.paperSize);
  const [orientation, setOrientation] = useState<Orientation>(DEFAULT_PRINT_OPTIONS.orientation);
  // The margin is held as typed and settled on leaving the field, so "30" can be typed through "3".
  const [marginText, setMarginText] = useState(String(DEFAULT_PRINT_OPTIONS.marginMm));
  const boxRef = useRef<HTMLDivElement>(null);
  useDialogKeys(boxRef, onClose);

  const settleMargin = () => {
    const marginMm = marginFromText(marginText);
    setMarginText(String(marginMm));
    return marginMm;
  };
  const print = () => onPrint({ paperSize, orientation, marginMm: settleMargin() });
  const closeOnBackdrop = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) onClose();
  };

  return createPortal(
    <div className="size-dialog-backdrop" role="dialog" aria-modal="true" aria-labelledby="print-options-title" onClick={closeOnBackdrop}>
      <div className="print-options" ref={boxRef} tabIndex={-1}>
        <div className="print-options__title" id="print-options-title">
          Print Setup
        </div>
        <div className="print-options__row">
          <label htmlFor="print-options-paper">Paper Size</label>
          <select id="print-options-paper" value={paperSize} onChange={(event) => setPaperSize(event.target.value as PaperSize)}>
            {PAPER_SIZES.map(({ value, label }) => (
              <option key={value} value={value}>
                {label}
              </option>
            ))}
          </select>
        </div>
        <div className="print-options__row">
          <label htmlFor="print-options-orientation">Orientation</label>
          <select id="print-options-orientation" value={orientation} onChange={(event) => setOrientation(event.target.value as Orientation)}>
            {ORIENTATIONS.map(({ value, label }) => (
              <option key={value} value={value}>
                {label}
              </option>
            ))}
          </select>
        </div>
        <div className="print-options__row">
          <label htmlFor="print-options-margin">Margins (mm)</label>
          <input
            id="print-options-margin"
            type="number"
            min={MIN_MARGIN_MM}
            max={MAX_MARGIN_MM}
            step="any"
            value={marginText}
            onChange={(event) => setMarginText(event.target.value)}
            onBlur={settleMargin}
          />
        </div>
        <div className="print-options__footer">
          <DialogButton onClick={onClose}>Cancel</DialogButton>
          <DialogButton primary isDefault onClick={print}>
            Print
          </DialogButton>
        </div>
      </div>
    </div>,
    document.body,
  );
}
