export { ImageContextMenu, type ImageContextMenuProps } from './ImageContextMenu';
export { ImageResizeOverlay, type ImageResizeOverlayProps } from './ImageResizeOverlay';
export { IMAGE_MENU_GROUPS, IMAGE_MENU_ACTIONS, type ImageMenuEntry, type ImageMenuAction } from './imageMenuEntries';
export { imageMenuPoint } from './imageMenuPoint';
export { useImageMenuPoint, type MenuPoint } from './useImageMenuPoint';
