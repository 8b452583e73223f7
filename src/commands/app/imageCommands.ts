import type { FlipChoice, ShadowChoice, WrapMode } from '../../engine';
import { copyImage, editAltText, replaceImage, saveImageAs } from './imageActions';
import { desktopImageActionHost } from './imageActionHost';
import type { AppCommand, AppCommandContext } from './context';

/** Image formatting acts on the selected image; with none selected the commands are not enabled. */
const imageSelected = (ctx: AppCommandContext): boolean => ctx.editor?.isImageSelected() ?? false;

const imageCommand = <Arg = void>(id: string, label: string, run: AppCommand<Arg>['run']): AppCommand<Arg> => ({
  id,
  label,
  enabled: imageSelected,
  run,
});

/** A size in px; null leaves that dimension to the picture. */
export interface ImageSize {
  width: number | null;
  height: number | null;
}

export interface ImageBorder {
  width: number;
  color: string;
}

export const imageWrapCommand = imageCommand<WrapMode>('image.wrap', 'Wrap Text', (ctx, wrap) => ctx.editor!.setImageWrap(wrap));
export const imageSizeCommand = imageCommand<ImageSize>('image.size', 'Resize', (ctx, { width, height }) =>
  ctx.editor!.setImageSize(width, height),
);
/** Adds the degrees to the image's current rotation. */
export const rotateImageCommand = imageCommand<number>('image.rotate', 'Rotate', (ctx, degrees) =>
  ctx.editor!.setImageRotation((ctx.editor!.getActiveImageAttrs()?.rotation ?? 0) + degrees),
);
export const imageBorderCommand = imageCommand<ImageBorder>('image.border', 'Border', (ctx, { width, color }) =>
  ctx.editor!.setImageBorder(width, color),
);
export const imageShadowCommand = imageCommand<boolean>('image.shadow', 'Drop Shadow', (ctx, on) => ctx.editor!.setImageShadow(on));

export const imageCommands: readonly AppCommand[] = [
  imageCommand('image.noRotation', 'No Rotation', (ctx) => ctx.editor!.setImageRotation(0)),
  // Starts from the image's current text, so OK without typing keeps it; the answer goes to that image.
  imageCommand('image.editAlt', 'Edit Alt Text\u2026', (ctx) => editAltText(ctx.editor!, desktopImageActionHost(ctx.dialogs))),
  imageCommand('image.resetFormat', 'Reset Image Format', (ctx) => ctx.editor!.resetImageFormat()),
];

/** Sets an absolute angle, where Rotate adds to the current one. */
export const setImageRotationCommand = imageCommand<number>('image.setRotation', 'Rotation', (ctx, degrees) =>
  ctx.editor!.setImageRotation(degrees),
);
export const flipImageCommand = imageCommand<FlipChoice>('image.flip', 'Flip', (ctx, flip) => ctx.editor!.flipImage(flip));
export const imageBorderWidthCommand = imageCommand<number>('image.borderWidth', 'Border Width', (ctx, width) =>
  ctx.editor!.setImageBorderWidth(width),
);
export const imageShadowStyleCommand = imageCommand<ShadowChoice>('image.shadowStyle', 'Shadow', (ctx, shadow) =>
  ctx.editor!.setImageShadow(shadow),
);

/** The image menu's actions; the three that wait answer when they end, having reported any failure. */
export const imageActionCommands: readonly AppCommand[] = [
  imageCommand('image.replace', 'Replace Image\u2026', (ctx) => replaceImage(ctx.editor!, desktopImageActionHost(ctx.dialogs))),
  imageCommand('image.copy', 'Copy Image', (ctx) => copyImage(ctx.editor!, desktopImageActionHost(ctx.dialogs))),
  imageCommand('image.saveAs', 'Save Image As\u2026', (ctx) => saveImageAs(ctx.editor!, desktopImageActionHost(ctx.dialogs))),
  imageCommand('image.duplicate', 'Duplicate Image', (ctx) => void ctx.editor!.duplicateImage()),
  imageCommand('image.delete', 'Delete Image', (ctx) => void ctx.editor!.deleteImage()),
];
