import type { ThemeId } from '../../theme';
import type { AppCommand, AppCommandContext, PanelState } from './context';
import { toggleFullScreen } from './fullScreen';
import { ZOOM_RESET, zoomedIn, zoomedOut } from './zoom';

const zoomCommand = (id: string, label: string, keys: string[], next: (zoom: number) => number): AppCommand => ({
  id,
  label,
  keys,
  run: (ctx) => ctx.updatePanels((panels) => ({ ...panels, zoom: next(panels.zoom) })),
});

const toggle = (ctx: AppCommandContext, change: (panels: PanelState) => Partial<PanelState>) =>
  ctx.updatePanels((panels) => ({ ...panels, ...change(panels) }));

export const viewCommands: readonly AppCommand[] = [
  zoomCommand('view.zoomIn', 'Zoom In', ['Ctrl+=', 'Ctrl++'], zoomedIn),
  zoomCommand('view.zoomOut', 'Zoom Out', ['Ctrl+-', 'Ctrl+_'], zoomedOut),
  zoomCommand('view.zoomReset', 'Reset Zoom', ['Ctrl+0'], () => ZOOM_RESET),
  {
    id: 'view.toggleSidebar',
    label: 'Toggle Sidebar',
    keys: ['Ctrl+Alt+B'],
    run: (ctx) =>
      toggle(ctx, (panels) =>
        panels.sidebarOpen ? { sidebarOpen: false } : { sidebarOpen: true, sidebarTab: 'outline', sidebarOpening: panels.sidebarOpening + 1 },
      ),
  },
  {
    id: 'view.toggleStatusBar',
    label: 'Toggle Status Bar',
    keys: ['Ctrl+/', 'Ctrl+?'],
    run: (ctx) => toggle(ctx, (panels) => ({ statusBarVisible: !panels.statusBarVisible })),
  },
  { id: 'view.fullScreen', label: 'Full Screen', keys: ['F11'], run: () => toggleFullScreen() },
  {
    // Escape closes every panel; the key still reaches the focused element and the menu bar.
    id: 'view.closePanels',
    label: 'Close Panels',
    keys: ['Escape'],
    passKeyOn: true,
    run: (ctx) => toggle(ctx, () => ({ findOpen: false, dateTimeOpen: false, printOpen: false, sidebarOpen: false })),
  },
];

export const setThemeCommand: AppCommand<ThemeId> = {
  id: 'view.theme',
  label: 'Theme',
  checked: (ctx, id) => ctx.themeId === id,
  run: (ctx, id) => ctx.setTheme(id),
};
