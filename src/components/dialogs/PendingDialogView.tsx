import { AlertDialog } from './AlertDialog';
import { ChoiceDialog } from './ChoiceDialog';
import { ColorPickerDialog } from './ColorPickerDialog';
import { ConfirmDialog } from './ConfirmDialog';
import { PromptDialog } from './PromptDialog';
import type { DialogRequest } from '../../app/dialogTypes';

interface PendingDialogViewProps {
  request: DialogRequest;
  answer: (request: DialogRequest, value?: unknown) => void;
}

/** The dialog component that matches a request, wired to answer it. */
export function PendingDialogView({ request, answer }: PendingDialogViewProps) {
  const submit = (value: unknown) => answer(request, value);
  switch (request.kind) {
    case 'prompt':
      return <PromptDialog {...request.opts} onClose={() => answer(request, null)} onSubmit={submit} />;
    case 'confirm':
      return <ConfirmDialog {...request.opts} onClose={() => answer(request, false)} onSubmit={submit} />;
    case 'choice':
      return <ChoiceDialog {...request.opts} onClose={() => answer(request, null)} onSubmit={submit} />;
    case 'alert':
      return <AlertDialog {...request.opts} onClose={() => answer(request)} />;
    case 'color':
      return <ColorPickerDialog {...request.opts} onClose={() => answer(request, null)} onSubmit={submit} />;
  }
}
