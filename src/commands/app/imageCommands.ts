import type { WrapMode } from '../../engine';
import type { AppCommand, AppCommandContext } from './context';

/** Image formatting acts on the selected image; with none selected the commands are not enabled. */
const imageSelected = (ctx: AppCommandContext): boolean => ctx.editor?.isImageSelected() ?? false;

const imageCommand = <Arg = void>(id: string, label: string, run: AppCommand<Arg>['run']): AppCommand<Arg> => ({
  id,
  label,
  enabled: imageSelected,
  run,
});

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
  imageCommand('image.editAlt', 'Edit Alt Text\u2026', async (ctx) => {
    // Starts from the image's current text, so OK without typing keeps it.
    const current = ctx.editor!.getActiveImageAttrs()?.alt ?? '';
    const answer = await ctx.dialogs.prompt({
      title: 'Edit Alt Text',
      message: 'Alt text (accessibility description):',
      defaultValue: current,
    });
    if (answer !== null) ctx.editor?.setImageAlt(answer);
  }),
  imageCommand('image.resetFormat', 'Reset Image Format', (ctx) => ctx.editor!.resetImageFormat()),
];
