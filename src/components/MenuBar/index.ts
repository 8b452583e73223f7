export { MenuBar, FLYOUT_CLOSE_MS, type MenuBarProps } from './MenuBar';
export type { MenuDef, MenuItem } from '../../commands/menuTypes';
