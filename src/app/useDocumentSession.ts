import { useEffect, useState, useSyncExternalStore } from 'react';
import type { BasicDialogApi } from './dialogTypes';
import type { FoliraEditor } from '../engine';
import { buildTitle } from '../file/operations';
import { createDocumentSession, type DocumentSession } from './documentSession';
import { hostSessionPorts } from './sessionPorts';
import type { SessionState } from './sessionStore';
import { usePageLeaveGuard } from './usePageLeaveGuard';

export interface DocumentSessionView {
  /** The same object for the component's whole life. */
  session: DocumentSession;
  state: SessionState;
}

/**
 * The document session for the life of the component: made once, started once,
 * and mirrored into the page title and to the host whenever the path or the dirty flag changes.
 */
export function useDocumentSession(editor: () => FoliraEditor | null, dialogs: BasicDialogApi): DocumentSessionView {
  const [session] = useState(() => createDocumentSession(hostSessionPorts(editor, dialogs)));
  const state = useSyncExternalStore(session.store.subscribe, session.store.get);
  const { currentPath, dirty, saving } = state;

  useEffect(() => {
    void session.start();
  }, [session]);

  useEffect(() => {
    document.title = buildTitle(currentPath, dirty);
    void session.mirrorPath(currentPath);
  }, [session, currentPath, dirty]);

  // A save under way counts as unsaved work until its write is done, even for a clean document.
  usePageLeaveGuard(dirty || saving);

  return { session, state };
}
