import { createContext, useContext } from 'react';
import type { BasicDialogApi } from '../components/dialogs';
import type { FoliraEditor } from '../engine';
import type { ThemeId } from '../theme';
import type { DocumentCounts } from './documentCounts';
import type { DocumentFlows } from './documentFlows';
import type { SessionState } from './sessionStore';

/** What App offers the window's commands: menus, toolbars and keys read and act through it alone. */
export interface AppContextValue {
  /** The editor handle once it is mounted. */
  editor: FoliraEditor | null;
  session: SessionState;
  flows: DocumentFlows;
  counts: DocumentCounts;
  dialogs: BasicDialogApi;
  themeId: ThemeId;
  setTheme(id: ThemeId): void;
  /** Shows a failure in the error banner. */
  showError(message: string): void;
  showAbout(): void;
}

export const AppContext = createContext<AppContextValue | null>(null);

export function useAppContext(): AppContextValue {
  const value = useContext(AppContext);
  if (!value) throw new Error('useAppContext outside App');
  return value;
}
