import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { mountEditor, type FoliraEditor } from './engine';
import { basenameOf, loadDocumentFormats } from './file/operations';
import { DialogContext, keyboardHolder, useDialogRouter } from './components/dialogs';
import { AboutDialog, CommandPanels, FormatToolbar, ImageContextMenu, ImageResizeOverlay, MenuBar, TitleRow } from './components/lazyChrome';
import { LazyPart } from './components/LazyPart';
import { ErrorBanner } from './components/ErrorBanner';
import { RemotePicturesBar } from './components/RemotePicturesBar';
import { OpeningProgress } from './components/OpeningProgress';
import { openingText } from './app/openings';
import { useImageMenuPoint } from './components/image/useImageMenuPoint';
import { useApplicationCommands } from './commands/app/useApplicationCommands';
import { fmtError } from './app/fmtError';
import { Splash } from './components/brand/Splash';
import { applyTheme, getStoredTheme, type ThemeId } from './theme';
import { UNTITLED_FILE_NAME } from './app/documentFlows';
import { countDocument, NO_COUNTS } from './file/counters';
import { readSplashHold, SPLASH_HOLD_MS } from './app/splashHold';
import { useDocumentSession } from './app/useDocumentSession';
import { useAfterFirstFrame } from './app/useAfterFirstFrame';
import { useAutomationHooks } from './automation/useAutomationHooks';
import { createGrowthGate } from './app/growthGate';
import { takeViewRestart, VIEW_RESTARTED_MESSAGE } from './app/viewRestart';
import './styles/document.css';

export default function App() {
  const editorHostRef = useRef<HTMLDivElement>(null);
  const editorRef = useRef<FoliraEditor | null>(null);
  const [editor, setEditor] = useState<FoliraEditor | null>(null);
  const [editorReady, setEditorReady] = useState(false);
  const [menusShown, setMenusShown] = useState(false);
  const [panelsShown, setPanelsShown] = useState(false);
  // The first frame shows the splash alone; the chrome loads after it, behind the splash, which goes
  // once the editor is ready and the chrome is in place.
  const chromeWanted = useAfterFirstFrame();
  const ready = editorReady && menusShown && panelsShown;
  const [splashHold] = useState(readSplashHold);
  const [themeId, setThemeId] = useState<ThemeId>(getStoredTheme);
  const [aboutOpen, setAboutOpen] = useState(false);
  const router = useDialogRouter();
  const { session, state } = useDocumentSession(() => editorRef.current, router.api);
  const { store } = session;
  const imageMenu = useImageMenuPoint(editorHostRef, editor);
  const opening = state.opening ? openingText(state.opening.path) : null;

  // Mounted as the page is first committed, before the browser draws it, rather than after that first frame.
  useLayoutEffect(() => {
    const handle = mountEditor(editorHostRef.current!, { growthGate: createGrowthGate(router.api) });
    editorRef.current = handle;
    setEditor(handle);
    const stopFollowing = session.followEditor(handle);
    // The start-up benchmark reads the page's own work up to here.
    performance.mark('folira-editor-ready');
    let holdTimer: number | undefined;
    if (splashHold) holdTimer = window.setTimeout(() => setEditorReady(true), SPLASH_HOLD_MS);
    else setEditorReady(true);
    return () => {
      window.clearTimeout(holdTimer);
      stopFollowing();
      editorRef.current = null;
      setEditor(null);
      setEditorReady(false);
      handle.destroy();
    };
  }, [session, splashHold, router.api]);

  useEffect(() => {
    // The start-up benchmark reads when the whole window stands behind the splash.
    if (menusShown && panelsShown) performance.mark('folira-chrome-shown');
  }, [menusShown, panelsShown]);

  // The readers and writers of the document formats load once the window stands, so a first open rarely waits
  // for them; a load failing here is tried again by the open or save that needs it, which reports it.
  useEffect(() => {
    if (ready) loadDocumentFormats().catch(() => {});
  }, [ready]);

  useLayoutEffect(() => applyTheme(themeId), [themeId]);

  useEffect(() => {
    if (takeViewRestart()) store.set({ error: VIEW_RESTARTED_MESSAGE });
  }, [store]);

  const showAbout = () => setAboutOpen(true);
  const showLoadFailure = (error: unknown) => store.set({ error: fmtError(error) });
  useAutomationHooks({ editor, flows: session.flows, session: state, counts: () => (editor ? countDocument(editor) : NO_COUNTS), showAbout }, ready);

  const commands = useApplicationCommands({
    editor,
    editorHost: editorHostRef,
    dialogs: router.api,
    flows: session.flows,
    recentFiles: state.recentFiles,
    themeId,
    setTheme: setThemeId,
    showAbout,
    showError: (message) => store.set({ error: message }),
    describeFailure: fmtError,
    keyboardHeld: () => keyboardHolder() !== null,
  });

  return (
    <DialogContext.Provider value={router.api}>
      <div className="app" data-theme={themeId}>
        <div className="title-accent" />
        {chromeWanted && (
          <LazyPart onError={showLoadFailure} onShown={() => setMenusShown(true)}>
            <MenuBar menus={commands.menus} />
            <TitleRow
              fileName={state.currentPath ? basenameOf(state.currentPath) : UNTITLED_FILE_NAME}
              dirty={state.dirty}
              themeId={themeId}
              onThemeChange={setThemeId}
            />
            <FormatToolbar commands={commands.toolbar} />
          </LazyPart>
        )}
        <div className="editor-host" ref={editorHostRef} />
        <RemotePicturesBar editor={editor} />
        <OpeningProgress opening={opening} />
        {chromeWanted && (
          <LazyPart onError={showLoadFailure} onShown={() => setPanelsShown(true)}>
            <ImageResizeOverlay editor={editor} />
            {imageMenu.point && (
              <ImageContextMenu
                editor={editor}
                x={imageMenu.point.x}
                y={imageMenu.point.y}
                run={(entry) => commands.registry.run(entry.command, commands.context(), entry.arg)}
                onClose={imageMenu.close}
              />
            )}
            <CommandPanels commands={commands} editor={editor} opening={opening} />
          </LazyPart>
        )}
        {state.error !== null && (
          <ErrorBanner message={state.error} statusBarVisible={commands.panels.statusBarVisible} onDismiss={() => store.set({ error: null })} />
        )}
        {router.dialog}
      </div>
      <LazyPart
        onError={(error) => {
          showLoadFailure(error);
          // Closed, so that About opens afresh, and loads again, next time.
          setAboutOpen(false);
        }}
      >
        {aboutOpen && <AboutDialog onClose={() => setAboutOpen(false)} />}
      </LazyPart>
      <Splash visible={!ready} />
    </DialogContext.Provider>
  );
}
