import { createElement, type ComponentType } from 'react';
import { lazyRetrying } from './LazyPart';

type Chrome = typeof import('./chrome');

let chrome: Chrome | null = null;
let loading: Promise<Chrome> | null = null;
/** Every part shares the one load; a failed load is tried again by the next part shown. */
const loadChrome = () =>
  (loading ??= import('./chrome').then(
    (loaded) => (chrome = loaded),
    (error: unknown) => {
      loading = null;
      throw error;
    },
  ));

/**
 * A component of the chrome chunk. Until the chunk has come it suspends (every component shares the one load);
 * afterwards it renders at once, so a part first shown later (a menu opened on demand) never waits a turn.
 */
function fromChrome<Name extends keyof Chrome>(name: Name): Chrome[Name] {
  const Pending = lazyRetrying(() => loadChrome().then((loaded) => loaded[name] as ComponentType<object>));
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
