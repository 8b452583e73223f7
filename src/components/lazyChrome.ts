import { lazy } from 'react';

// Every component shares the one load of the chrome chunk; a failed load reaches the nearest error boundary.
const loadChrome = () => import('./chrome');

export const MenuBar = lazy(() => loadChrome().then((chrome) => ({ default: chrome.MenuBar })));
export const TitleRow = lazy(() => loadChrome().then((chrome) => ({ default: chrome.TitleRow })));
export const FormatToolbar = lazy(() => loadChrome().then((chrome) => ({ default: chrome.FormatToolbar })));
export const CommandPanels = lazy(() => loadChrome().then((chrome) => ({ default: chrome.CommandPanels })));
export const ImageContextMenu = lazy(() => loadChrome().then((chrome) => ({ default: chrome.ImageContextMenu })));
export const ImageResizeOverlay = lazy(() => loadChrome().then((chrome) => ({ default: chrome.ImageResizeOverlay })));
export const AboutDialog = lazy(() => loadChrome().then((chrome) => ({ default: chrome.AboutDialog })));
