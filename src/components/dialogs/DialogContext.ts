import { createContext, useContext } from 'react';
import type { BasicDialogApi } from '../../app/dialogTypes';

/** App publishes its dialog api here for every component below it. */
export const DialogContext = createContext<BasicDialogApi | null>(null);

export function useDialogs(): BasicDialogApi | null {
  return useContext(DialogContext);
}
