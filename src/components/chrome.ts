// The window's chrome around the editor: menus, toolbars, panels, the image tools and the About box.
// Behind the splash at start, so the page loads it as a chunk of its own while the editor starts.
export { MenuBar } from './MenuBar';
export { TitleRow } from './TitleRow';
export { FormatToolbar } from './FormatToolbar';
export { CommandPanels } from './CommandPanels';
export { ImageContextMenu } from './image/ImageContextMenu';
export { ImageResizeOverlay } from './image/ImageResizeOverlay';
export { AboutDialog } from './brand/AboutDialog';
