import { useState } from 'react';
import { TextSelection } from '@tiptap/pm/state';
import type { ApplicationCommands } from '../commands/app/useApplicationCommands';
import { withShortcut } from './withShortcut';
import type { FoliraEditor, SearchOptions } from '../engine';
import { DateTimeDialog, PrintDialog } from './documentDialogs';
import { FindReplaceDialog } from './FindReplaceDialog';
import { Sidebar } from './Sidebar';
import { headingTextRange } from './sidebarLists';
import { StatusBar, type StatusBarProps } from './StatusBar';
import { useDocumentCounts } from './useDocumentCounts';
import { useSidebarLists } from './useSidebarLists';

export interface CommandPanelsProps {
  commands: ApplicationCommands;
  editor: FoliraEditor | null;
  /** What the status bar says while a document opens. */
  opening?: string | null;
}

interface FindMemory {
  query: string;
  replacement: string;
  matchCase: boolean;
  wholeWord: boolean;
}

interface SidebarPanelProps {
  editor: FoliraEditor;
  onClose: () => void;
  initialTab: 'outline' | 'duplicates';
  closeTitle: string;
}

function SidebarPanel({ editor, onClose, initialTab, closeTitle }: SidebarPanelProps) {
  const { outline, duplicates } = useSidebarLists(editor);
  return (
    <Sidebar
      outline={outline}
      duplicates={duplicates}
      initialTab={initialTab}
      closeTitle={closeTitle}
      onClose={onClose}
      onSelectHeading={(entry) => {
        const { from, to } = headingTextRange(editor.raw.state.doc, entry);
        editor.raw.view.dispatch(editor.raw.state.tr.setSelection(TextSelection.create(editor.raw.state.doc, from, to)));
        editor.focus();
      }}
      onSelectDuplicate={(entry) => void editor.scrollToText(entry.text)}
    />
  );
}

/** The status bar with the document's counts; only it draws again when they change. */
function CountingStatusBar({ editor, ...shown }: Omit<StatusBarProps, 'wordCount' | 'charCount'> & { editor: FoliraEditor | null }) {
  const counts = useDocumentCounts(editor);
  return <StatusBar wordCount={counts.words} charCount={counts.chars} {...shown} />;
}

/** The panels the commands open and close: status bar, sidebar, find bar, date/time and print setup. */
export function CommandPanels({ commands, editor, opening }: CommandPanelsProps) {
  const { panels, updatePanels, registry, context } = commands;
  const [find, setFind] = useState<FindMemory>({ query: '', replacement: '', matchCase: false, wholeWord: false });
  const options: SearchOptions = { matchCase: find.matchCase, wholeWord: find.wholeWord };
  const close = (change: Partial<typeof panels>) => updatePanels((current) => ({ ...current, ...change }));
  const remember = (query: string, replacement = find.replacement) => setFind((current) => ({ ...current, query, replacement }));
  /** A command's label with its shortcut, as menus show them. */
  const tooltip = (id: string, label = registry.get(id).label) => withShortcut(label, registry.shortcut(id));

  return (
    <>
      {editor && panels.sidebarOpen && (
        <SidebarPanel
          key={panels.sidebarOpening}
          editor={editor}
          initialTab={panels.sidebarTab}
          closeTitle={tooltip('view.toggleSidebar', 'Close')}
          onClose={() => close({ sidebarOpen: false })}
        />
      )}
      {panels.statusBarVisible && (
        <CountingStatusBar
          editor={editor}
          zoom={commands.zoomPercent}
          onZoomIn={() => registry.run('view.zoomIn', context())}
          onZoomOut={() => registry.run('view.zoomOut', context())}
          onZoomReset={() => registry.run('view.zoomReset', context())}
          tooltips={{ zoomOut: tooltip('view.zoomOut'), zoomReset: tooltip('view.zoomReset'), zoomIn: tooltip('view.zoomIn') }}
          opening={opening}
        />
      )}
      {panels.findOpen && (
        <FindReplaceDialog
          initialQuery={find.query}
          initialReplace={find.replacement}
          matchCase={find.matchCase}
          wholeWord={find.wholeWord}
          onMatchCaseChange={(matchCase) => setFind((current) => ({ ...current, matchCase }))}
          onWholeWordChange={(wholeWord) => setFind((current) => ({ ...current, wholeWord }))}
          onClose={() => close({ findOpen: false })}
          onFind={(query) => {
            remember(query);
            return editor?.findNext(query, options) ?? false;
          }}
          onReplace={(query, replacement) => {
            remember(query, replacement);
            return editor?.replaceNext(query, replacement, options) ?? false;
          }}
          onReplaceAll={(query, replacement) => {
            remember(query, replacement);
            return editor?.replaceAll(query, replacement, options) ?? 0;
          }}
          // Counting as the query is typed stores nothing: the bar reopens with the last query searched.
          onCount={(query) => (query && editor ? editor.countMatches(query, options) : 0)}
        />
      )}
      {panels.dateTimeOpen && (
        <DateTimeDialog onClose={() => close({ dateTimeOpen: false })} onInsert={commands.insertDateTime} />
      )}
      {panels.printOpen && <PrintDialog onClose={() => close({ printOpen: false })} onPrint={(options) => void commands.printWithOptions(options)} />}
    </>
  );
}
