import { INITIAL_PANELS, type AppCommandContext } from './context';

const noop = async () => undefined;

/** A command context for tests: no editor, dialogs that answer Cancel, flows and panels that do nothing. */
export const contextForTest = (overrides: Partial<AppCommandContext> = {}): AppCommandContext => ({
  editor: null,
  dialogs: { prompt: async () => null, confirm: async () => false, choose: async () => null, alert: async () => undefined, colorPicker: async () => null },
  flows: { handleNew: noop, handleOpen: noop, handleOpenPath: noop, handleSave: noop, handleSaveAs: noop, handleClearRecent: noop },
  recentFiles: [],
  panels: INITIAL_PANELS,
  updatePanels() {},
  themeId: 'dark',
  setTheme() {},
  setPrintOptions() {},
  showAbout() {},
  reportFailure() {},
  ...overrides,
});
