import { booleanOrFalse, indexOrNull, textOrNull } from './dialogAnswers';
import type { BasicDialogApi, DialogKind, DialogRequest, PendingDialog } from '../../app/dialogTypes';

/** Where the router keeps its one request and how it shows a change of it. */
export interface DialogSlot {
  current: PendingDialog;
  show(next: PendingDialog): void;
}

/**
 * Builds the api over a one-request slot. A new request takes the slot; the
 * request it replaces is answered as cancelled so its caller never hangs.
 */
export function createBasicDialogApi(slot: DialogSlot, dialogKeyRef: { current: number }): BasicDialogApi {
  function request<T>(kind: DialogKind, opts: DialogRequest['opts'], settle: (value: unknown) => T): Promise<T> {
    return new Promise<T>((resolve) => {
      const dismissedBy = 'dismissedBy' in opts ? opts.dismissedBy : undefined;
      // A notice about what has already gone is not shown at all.
      if (dismissedBy?.aborted) return resolve(settle(undefined));
      dialogKeyRef.current += 1;
      const next = { key: dialogKeyRef.current, kind, opts, resolve: (value?: unknown) => resolve(settle(value)) } as DialogRequest;
      const replaced = slot.current;
      slot.current = next;
      slot.show(next);
      replaced?.resolve();
      dismissedBy?.addEventListener('abort', () => answerRequest(slot, next), { once: true });
    });
  }
  return {
    prompt: (opts) => request('prompt', opts, textOrNull),
    confirm: (opts) => request('confirm', opts, booleanOrFalse),
    choose: (opts) => request('choice', opts, indexOrNull),
    alert: (opts) => request('alert', opts, () => undefined),
    colorPicker: (opts) => request('color', opts, textOrNull),
  };
}

/** Completes a request and empties the slot if it still holds that request. */
export function answerRequest(slot: DialogSlot, request: DialogRequest, value?: unknown): void {
  request.resolve(value);
  if (slot.current === request) {
    slot.current = null;
    slot.show(null);
  }
}
