import { createElement, lazy, type ComponentType } from 'react';

type Chrome = typeof import('./chrome');

let chrome: Chrome | null = null;
let loading: Promise<Chrome> | null = null;
const loadChrome = () => (loading ??= import('./chrome').then((loaded) => (chrome = loaded)));

/**
 * A component of the chrome chunk. Until the chunk has come it suspends (every component shares the one load);
 * afterwards it renders at once, so a part first shown later (a menu opened on demand) never waits a turn.
 */
function fromChrome<Name extends keyof Chrome>(name: Name): Chrome[Name] {
  const Pending = lazy(() => loadChrome().then((loaded) => ({ default: loaded[name] as ComponentType<object> })));
  const Part = (props: object) => createElement(chrome ? (chrome[name] as ComponentType<object>) : Pending, props);
  Part.displayName = name;
  return Part as unknown as Chrome[Name];
}

export const MenuBar = fromChrome('MenuBar');
export const TitleRow = fromChrome('TitleRow');
export const FormatToolbar = fromChrome('FormatToolbar');
export const CommandPanels = fromChrome('CommandPanels');
export const ImageContextMenu = fromChrome('ImageContextMenu');
export const ImageResizeOverlay = fromChrome('ImageResizeOverlay');
export const AboutDialog = fromChrome('AboutDialog');
