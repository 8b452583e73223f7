import { useCallback, useRef, useState, type ReactNode } from 'react';
import { answerRequest, createBasicDialogApi, type DialogSlot } from './dialogRouter';
import { PendingDialogView } from './PendingDialogView';
import type { BasicDialogApi, DialogRequest, PendingDialog } from '../../app/dialogTypes';

export interface DialogRouter {
  /** One object for the owner's whole life. */
  api: BasicDialogApi;
  pendingDialog: PendingDialog;
  /** The dialog of the pending request, or null; the owner renders it. */
  dialog: ReactNode;
}

export function useDialogRouter(): DialogRouter {
  const [pendingDialog, setPendingDialog] = useState<PendingDialog>(null);
  const dialogKeyRef = useRef(0);
  const slotRef = useRef<DialogSlot>({ current: null, show: setPendingDialog });
  const [api] = useState(() => createBasicDialogApi(slotRef.current, dialogKeyRef));
  const answer = useCallback((request: DialogRequest, value?: unknown) => answerRequest(slotRef.current, request, value), []);
  // Keyed by request so a replacing dialog never inherits the replaced one's field.
  const dialog = pendingDialog ? <PendingDialogView key={pendingDialog.key} request={pendingDialog} answer={answer} /> : null;
  return { api, pendingDialog, dialog };
}
