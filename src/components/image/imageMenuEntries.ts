import type { ImageSize } from '../../commands/app/imageCommands';
import type { FlipChoice, ShadowChoice, WrapMode } from '../../engine';

/** One entry of the image menu: a label and the command it runs, with the command's argument. */
export type ImageMenuEntry =
  | { label: string; command: 'image.wrap'; arg: WrapMode }
  | { label: string; command: 'image.size'; arg: ImageSize }
  | { label: string; command: 'image.setRotation'; arg: number }
  | { label: string; command: 'image.flip'; arg: FlipChoice }
  | { label: string; command: 'image.borderWidth'; arg: number }
  | { label: string; command: 'image.shadowStyle'; arg: ShadowChoice }
  | { label: string; command: ImageMenuAction; arg?: undefined };

/** The actions below the groups, each a command without argument. */
export type ImageMenuAction =
  | 'image.replace'
  | 'image.editAlt'
  | 'image.resetFormat'
  | 'image.copy'
  | 'image.saveAs'
  | 'image.duplicate'
  | 'image.delete';

/** A flyout group: its name and its items in display order; the first is what the group's own line applies. */
export interface ImageMenuGroup {
  label: string;
  items: readonly ImageMenuEntry[];
}

const wrap = (label: string, arg: WrapMode): ImageMenuEntry => ({ label, command: 'image.wrap', arg });
const width = (label: string, px: number | null): ImageMenuEntry => ({ label, command: 'image.size', arg: { width: px, height: null } });
const rotation = (degrees: number): ImageMenuEntry => ({ label: `${degrees}\u00b0`, command: 'image.setRotation', arg: degrees });
const border = (label: string, px: number): ImageMenuEntry => ({ label, command: 'image.borderWidth', arg: px });
const shadow = (label: string, arg: ShadowChoice): ImageMenuEntry => ({ label, command: 'image.shadowStyle', arg });

export const IMAGE_MENU_GROUPS: readonly ImageMenuGroup[] = [
  {
    label: 'Wrap Text',
    items: [
      wrap('Inline', 'inline'),
      wrap('Block (Top & Bottom)', 'block'),
      wrap('Float Left', 'left'),
      wrap('Float Right', 'right'),
      wrap('Tight (auto-side)', 'tight'),
    ],
  },
  {
    label: 'Size',
    items: [
      width('Small (200 px)', 200),
      width('Medium (400 px)', 400),
      width('Large (640 px)', 640),
      width('Full Width', 800),
      width('Original Size', null),
    ],
  },
  {
    label: 'Rotate',
    items: [
      rotation(0),
      rotation(90),
      rotation(180),
      rotation(270),
      { label: 'Flip Horizontal', command: 'image.flip', arg: 'horizontal' },
      { label: 'Flip Vertical', command: 'image.flip', arg: 'vertical' },
    ],
  },
  {
    label: 'Border',
    items: [border('None', 0), border('Thin (1 px)', 1), border('Medium (3 px)', 3), border('Thick (6 px)', 6)],
  },
  {
    label: 'Shadow',
    items: [shadow('Off', 'off'), shadow('Soft', 'soft'), shadow('Strong', 'strong')],
  },
];

/** The actions in display order, in two sections. */
export const IMAGE_MENU_ACTIONS: readonly (readonly ImageMenuEntry[])[] = [
  [
    { label: 'Replace Image\u2026', command: 'image.replace' },
    { label: 'Edit Alt Text\u2026', command: 'image.editAlt' },
    { label: 'Reset Image Format', command: 'image.resetFormat' },
  ],
  [
    { label: 'Copy Image', command: 'image.copy' },
    { label: 'Save Image As\u2026', command: 'image.saveAs' },
    { label: 'Duplicate', command: 'image.duplicate' },
    { label: 'Delete', command: 'image.delete' },
  ],
];
