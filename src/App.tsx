import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { mountEditor, type FoliraEditor, type SearchOptions } from './engine';
import { basenameOf } from './file/operations';
import { DialogContext, useDialogRouter } from './components/dialogs';
import { FindReplaceDialog } from './components/FindReplaceDialog';
import { StatusBar } from './components/StatusBar';
import { ErrorBanner } from './components/ErrorBanner';
import { TitleRow } from './components/TitleRow';
import { AboutDialog, Splash } from './components/brand';
import { applyTheme, getStoredTheme, type ThemeId } from './theme';
import { UNTITLED_FILE_NAME } from './app/documentFlows';
import { useDocumentCounts } from './app/documentCounts';
import { readSplashHold, SPLASH_HOLD_MS } from './app/splashHold';
import { useDocumentSession } from './app/useDocumentSession';
import { useAutomationHooks } from './automation/useAutomationHooks';
import './styles/document.css';

export default function App() {
  const editorHostRef = useRef<HTMLDivElement>(null);
  const editorRef = useRef<FoliraEditor | null>(null);
  const [editor, setEditor] = useState<FoliraEditor | null>(null);
  const [ready, setReady] = useState(false);
  const [splashHold] = useState(readSplashHold);
  const [themeId, setThemeId] = useState<ThemeId>(getStoredTheme);
  const [aboutOpen, setAboutOpen] = useState(false);
  const [find, setFind] = useState({ open: false, query: '', replacement: '', matchCase: false, wholeWord: false });
  const router = useDialogRouter();
  const { session, state } = useDocumentSession(() => editorRef.current, router.api);
  const { store } = session;
  const counts = useDocumentCounts(ready ? editor : null);

  useEffect(() => {
    const handle = mountEditor(editorHostRef.current!);
    editorRef.current = handle;
    setEditor(handle);
    const stopFollowing = session.followEditor(handle);
    // The start-up benchmark reads the page's own work up to here.
    performance.mark('folira-editor-ready');
    let holdTimer: number | undefined;
    if (splashHold) holdTimer = window.setTimeout(() => setReady(true), SPLASH_HOLD_MS);
    else setReady(true);
    return () => {
      window.clearTimeout(holdTimer);
      stopFollowing();
      editorRef.current = null;
      setEditor(null);
      setReady(false);
      handle.destroy();
    };
  }, [session, splashHold]);

  useLayoutEffect(() => applyTheme(themeId), [themeId]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const key = event.key.toLowerCase();
      if (event.ctrlKey && !event.altKey && (key === 'f' || key === 'h')) {
        event.preventDefault();
        setFind((current) => ({ ...current, open: true }));
      } else if (event.key === 'Escape') {
        setFind((current) => ({ ...current, open: false }));
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  const showAbout = () => setAboutOpen(true);
  useAutomationHooks({ editor, flows: session.flows, session: state, counts, showAbout }, ready);

  const options: SearchOptions = { matchCase: find.matchCase, wholeWord: find.wholeWord };
  const remember = (query: string, replacement?: string) =>
    setFind((current) => ({ ...current, query, replacement: replacement ?? current.replacement }));

  return (
    <DialogContext.Provider value={router.api}>
      <div className="app" data-theme={themeId}>
        <div className="title-accent" />
        <div className="menu-bar" />
        <TitleRow
          fileName={state.currentPath ? basenameOf(state.currentPath) : UNTITLED_FILE_NAME}
          dirty={state.dirty}
          themeId={themeId}
          onThemeChange={setThemeId}
        />
        <div className="format-toolbar" />
        <div className="editor-host" ref={editorHostRef} />
        <StatusBar wordCount={counts.words} charCount={counts.chars} />
        {find.open && (
          <FindReplaceDialog
            initialQuery={find.query}
            initialReplace={find.replacement}
            matchCase={find.matchCase}
            wholeWord={find.wholeWord}
            onMatchCaseChange={(matchCase) => setFind((current) => ({ ...current, matchCase }))}
            onWholeWordChange={(wholeWord) => setFind((current) => ({ ...current, wholeWord }))}
            onClose={() => setFind((current) => ({ ...current, open: false }))}
            onFind={(query) => {
              remember(query);
              return editorRef.current?.findNext(query, options) ?? false;
            }}
            onReplace={(query, replacement) => {
              remember(query, replacement);
              return editorRef.current?.replaceNext(query, replacement, options) ?? false;
            }}
            onReplaceAll={(query, replacement) => {
              remember(query, replacement);
              return editorRef.current?.replaceAll(query, replacement, options) ?? 0;
            }}
            onCount={(query) => {
              remember(query);
              return editorRef.current?.countMatches(query, options) ?? 0;
            }}
          />
        )}
        {state.error !== null && (
          <ErrorBanner message={state.error} statusBarVisible onDismiss={() => store.set({ error: null })} />
        )}
        {router.dialog}
      </div>
      {aboutOpen && <AboutDialog onClose={() => setAboutOpen(false)} />}
      <Splash visible={!ready} />
    </DialogContext.Provider>
  );
}
