export type {
  AlertOptions,
  BasicDialogApi,
  ChoiceOptions,
  ColorPickerOptions,
  ConfirmOptions,
  DialogKind,
  DialogRequest,
  PendingDialog,
  PromptOptions,
} from '../../app/dialogTypes';
export { DialogContext, useDialogs } from './DialogContext';
export { keyboardHolder } from './keyboardHold';
export { useDialogRouter, type DialogRouter } from './useDialogRouter';
export { PromptDialog, type PromptDialogProps } from './PromptDialog';
export { ConfirmDialog, type ConfirmDialogProps } from './ConfirmDialog';
export { ChoiceDialog, type ChoiceDialogProps } from './ChoiceDialog';
export { AlertDialog, type AlertDialogProps } from './AlertDialog';
export { ColorPickerDialog, type ColorPickerDialogProps } from './ColorPickerDialog';
export { DialogFrame } from './DialogFrame';
export { DialogButton, DESTRUCTIVE_COLOR } from './DialogButton';
export { DialogMessage } from './DialogMessage';
