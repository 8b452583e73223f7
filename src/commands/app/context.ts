import type { BasicDialogApi } from '../../app/dialogTypes';
import type { PrintOptions } from '../../styles/printOptions';
import type { FoliraEditor } from '../../engine';
import type { RecentEntry } from '../../file/operations/host-commands';
import type { ThemeId } from '../../theme';
import type { CommandDef } from '../types';
import type { DocumentFlows } from '../../app/documentFlows';

/** The lists a sidebar can show. */
export type SidebarTab = 'outline' | 'duplicates';

/** The window's panels and page zoom; none of it outlives the window. */
export interface PanelState {
  /** Page zoom factor, ZOOM_MIN to ZOOM_MAX. */
  zoom: number;
  statusBarVisible: boolean;
  sidebarOpen: boolean;
  /** The tab a sidebar opens on. */
  sidebarTab: SidebarTab;
  /** Counts openings, so an open sidebar asked for another tab is shown afresh. */
  sidebarOpening: number;
  findOpen: boolean;
  dateTimeOpen: boolean;
  printOpen: boolean;
}

export const INITIAL_PANELS: PanelState = {
  zoom: 1,
  statusBarVisible: true,
  sidebarOpen: false,
  sidebarTab: 'outline',
  sidebarOpening: 0,
  findOpen: false,
  dateTimeOpen: false,
  printOpen: false,
};

/** What the application's commands read and change; App builds it afresh on every render. */
export interface AppCommandContext {
  /** Null until the editor is mounted: commands that need it are not enabled then. */
  editor: FoliraEditor | null;
  dialogs: BasicDialogApi;
  /** The session's document flows; each reports its own failures. */
  flows: DocumentFlows;
  recentFiles: readonly RecentEntry[];
  panels: PanelState;
  updatePanels(change: (panels: PanelState) => PanelState): void;
  themeId: ThemeId;
  setTheme(id: ThemeId): void;
  setPrintOptions(options: PrintOptions): void;
  showAbout(): void;
  /** Shows "{prefix}: {the failure's text}" in the error banner. */
  reportFailure(prefix: string, failure: unknown): void;
}

export type AppCommand<Arg = void> = CommandDef<AppCommandContext, Arg>;

/** A command that needs the editor: not enabled without one, and runs on the handle. */
export const hasEditor = (ctx: AppCommandContext): boolean => ctx.editor !== null;
