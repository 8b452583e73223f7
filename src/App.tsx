import { useEffect, useRef, useState } from 'react';
import { getCurrentPath } from './file/operations';
import { mountEditor, type FoliraEditor, type SearchOptions } from './engine';
import { FindReplaceDialog } from './components/FindReplaceDialog';
import './styles/document.css';

declare global {
  interface Window {
    /** The mounted editor's handle, for end-to-end tests. */
    __foliraEditor?: FoliraEditor;
  }
}

export default function App() {
  const [currentPath, setCurrentPath] = useState<string>('…');
  const editorHostRef = useRef<HTMLDivElement>(null);
  const editorRef = useRef<FoliraEditor | null>(null);
  const [find, setFind] = useState({ open: false, query: '', replacement: '', matchCase: false, wholeWord: false });

  useEffect(() => {
    const editor = mountEditor(editorHostRef.current!);
    editorRef.current = editor;
    window.__foliraEditor = editor;
    return () => {
      if (window.__foliraEditor === editor) delete window.__foliraEditor;
      editorRef.current = null;
      editor.destroy();
    };
  }, []);

  useEffect(() => {
    getCurrentPath()
      .then((path) => setCurrentPath(path ?? 'no document'))
      .catch((error) => setCurrentPath(`host unavailable: ${String(error)}`))
      .finally(() => document.documentElement.dataset.foliraReady = 'true');
  }, []);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const key = event.key.toLowerCase();
      if (event.ctrlKey && !event.altKey && (key === 'f' || key === 'h')) {
        event.preventDefault();
        setFind((state) => ({ ...state, open: true }));
      } else if (event.key === 'Escape') {
        setFind((state) => ({ ...state, open: false }));
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  const options: SearchOptions = { matchCase: find.matchCase, wholeWord: find.wholeWord };
  const remember = (query: string, replacement?: string) =>
    setFind((state) => ({ ...state, query, replacement: replacement ?? state.replacement }));

  return (
    <main className="start">
      <h1>QIRO Folira</h1>
      <p data-testid="current-path">{currentPath}</p>
      <div className="editor-host" ref={editorHostRef} />
      {find.open && (
        <FindReplaceDialog
          initialQuery={find.query}
          initialReplace={find.replacement}
          matchCase={find.matchCase}
          wholeWord={find.wholeWord}
          onMatchCaseChange={(matchCase) => setFind((state) => ({ ...state, matchCase }))}
          onWholeWordChange={(wholeWord) => setFind((state) => ({ ...state, wholeWord }))}
          onClose={() => setFind((state) => ({ ...state, open: false }))}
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
    </main>
  );
}
