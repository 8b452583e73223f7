import { useEffect, useMemo, useRef, useState, type RefObject } from 'react';
import type { BasicDialogApi } from '../../app/dialogTypes';
import { applyPrintOptions, DEFAULT_PRINT_OPTIONS, type PrintOptions } from '../../styles/printOptions';
import type { MenuDef } from '../menuTypes';
import type { FoliraEditor } from '../../engine';
import type { RecentEntry } from '../../file/operations/host-commands';
import type { ThemeId } from '../../theme';
import { installKeyDispatcher } from '../keyDispatcher';
import type { DocumentFlows } from '../../app/documentFlows';
import { insertDateTimeText } from './dateTime';
import { printWithOptions } from './fileCommands';
import { TOOLBAR_FONTS, type ToolbarFonts } from './fontChoices';
import { INITIAL_PANELS, type AppCommandContext, type PanelState } from './context';
import { createAppRegistry, type AppRegistry } from './index';
import { buildMenus } from './menus';
import { zoomPercent } from './zoom';

/** What App hands the commands: its editor, dialogs, document flows and the bits of its state they act on. */
export interface CommandSources {
  editor: FoliraEditor | null;
  /** The element the editor is mounted on; the page zoom is written onto it. */
  editorHost: RefObject<HTMLElement | null>;
  dialogs: BasicDialogApi;
  flows: DocumentFlows;
  recentFiles: readonly RecentEntry[];
  themeId: ThemeId;
  setTheme(id: ThemeId): void;
  showAbout(): void;
  /** Shows the text in the error banner. */
  showError(message: string): void;
  /** The text shown for any failure value. */
  describeFailure(failure: unknown): string;
  /** Whether a modal question holds the keyboard now, so that no shortcut acts. */
  keyboardHeld(): boolean;
}

/** The registry's face as the toolbar needs it, with the font lists it offers. */
export interface ToolbarCommands {
  run(id: string, arg?: unknown): void;
  shortcut(id: string): string;
  fonts: ToolbarFonts;
}

export interface ApplicationCommands {
  registry: AppRegistry;
  /** The context of this moment, for callers outside the menus, toolbar and keys. */
  context(): AppCommandContext;
  panels: PanelState;
  updatePanels(change: (panels: PanelState) => PanelState): void;
  menus: MenuDef[];
  toolbar: ToolbarCommands;
  /** The status bar's zoom readout. */
  zoomPercent: number;
  /** Date and Time's Insert. */
  insertDateTime(text: string): void;
  /** Print Setup's Print. */
  printWithOptions(options: PrintOptions): Promise<void>;
}

/**
 * The application's commands over one registry: the panel state they change, the context they
 * read, the menus and toolbar built on them, the key dispatcher, and the page zoom and print
 * properties written from their state.
 */
export function useApplicationCommands(sources: CommandSources): ApplicationCommands {
  const registry = useMemo(createAppRegistry, []);
  const [panels, setPanels] = useState<PanelState>(INITIAL_PANELS);
  const [printOptions, setPrintOptions] = useState<PrintOptions>(DEFAULT_PRINT_OPTIONS);

  const context: AppCommandContext = {
    editor: sources.editor,
    dialogs: sources.dialogs,
    flows: sources.flows,
    recentFiles: sources.recentFiles,
    panels,
    updatePanels: setPanels,
    themeId: sources.themeId,
    setTheme: sources.setTheme,
    setPrintOptions: (options) => {
      // Written at once as well, so a print that follows sees the new page rule.
      applyPrintOptions(options);
      setPrintOptions(options);
    },
    showAbout: sources.showAbout,
    reportFailure: (prefix, failure) => sources.showError(`${prefix}: ${sources.describeFailure(failure)}`),
  };
  const latest = useRef(context);
  latest.current = context;

  const editorDom = sources.editor?.raw.view.dom ?? null;
  useEffect(
    () =>
      installKeyDispatcher(window, registry, () => latest.current, {
        isDocument: (target) => editorDom?.contains(target) ?? false,
        keyboardHeld: sources.keyboardHeld,
      }),
    [registry, editorDom],
  );

  useEffect(() => {
    sources.editorHost.current?.style.setProperty('--folira-zoom', String(panels.zoom));
  }, [sources.editorHost, panels.zoom]);

  useEffect(() => applyPrintOptions(printOptions), [printOptions]);

  const { recentFiles, themeId } = sources;
  const menus = useMemo(() => buildMenus(registry, () => latest.current), [registry, recentFiles, themeId]);
  const toolbar = useMemo<ToolbarCommands>(
    () => ({ run: (id, arg) => void registry.run(id, latest.current, arg), shortcut: (id) => registry.shortcut(id), fonts: TOOLBAR_FONTS }),
    [registry],
  );

  return {
    registry,
    context: () => latest.current,
    panels,
    updatePanels: setPanels,
    menus,
    toolbar,
    zoomPercent: zoomPercent(panels.zoom),
    insertDateTime: (text) => insertDateTimeText(latest.current, text),
    printWithOptions: (options) => printWithOptions(latest.current, options),
  };
}
