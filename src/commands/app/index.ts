import { CommandRegistry } from '../registry';
import type { AnyCommandDef } from '../types';
import type { AppCommandContext } from './context';
import { dataHelpCommands } from './dataHelpCommands';
import { editCommands } from './editCommands';
import { fileCommands, openRecentCommand } from './fileCommands';
import { formatCommands, setFontCommand, setFontSizeCommand, setHeadingCommand } from './formatCommands';
import {
  flipImageCommand,
  imageActionCommands,
  imageBorderCommand,
  imageBorderWidthCommand,
  imageCommands,
  imageShadowStyleCommand,
  setImageRotationCommand,
  imageShadowCommand,
  imageSizeCommand,
  imageWrapCommand,
  rotateImageCommand,
} from './imageCommands';
import { insertCommands } from './insertCommands';
import { setThemeCommand, viewCommands } from './viewCommands';

export * from './context';
export { printPage, printWithOptions } from './fileCommands';
export { insertDateTimeText } from './dateTime';
export { ZOOM_MAX, ZOOM_MIN, ZOOM_RESET, ZOOM_STEP, zoomPercent, zoomedIn, zoomedOut } from './zoom';
export type { ImageBorder, ImageSize } from './imageCommands';

export type AppRegistry = CommandRegistry<AppCommandContext>;

/** Every command of the application, in menu order. */
export const APP_COMMANDS: readonly AnyCommandDef<AppCommandContext>[] = [
  ...fileCommands,
  openRecentCommand,
  ...editCommands,
  ...viewCommands,
  setThemeCommand,
  ...insertCommands,
  ...formatCommands,
  setHeadingCommand,
  setFontCommand,
  setFontSizeCommand,
  imageWrapCommand,
  imageSizeCommand,
  rotateImageCommand,
  imageBorderCommand,
  imageShadowCommand,
  ...imageCommands,
  setImageRotationCommand,
  flipImageCommand,
  imageBorderWidthCommand,
  imageShadowStyleCommand,
  ...imageActionCommands,
  ...dataHelpCommands,
];

/** A registry holding every application command; features register theirs on it as well. */
export function createAppRegistry(): AppRegistry {
  return new CommandRegistry<AppCommandContext>().register(...APP_COMMANDS);
}
