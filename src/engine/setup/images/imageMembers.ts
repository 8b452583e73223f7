import type { Editor } from '@tiptap/core';
import { IMAGE_DEFAULTS, type ImageAttributes, type WrapMode } from '../../extensions';
import type { FlipChoice, FoliraEditor, GrowthGate, ShadowChoice } from '../types';
import { selectedImage, updateSelectedImage } from './selectedImage';
import { insertImage } from './insertImage';
import { resolveTightWrap } from './tightWrap';
import { duplicateImage, deleteImage } from './imageNodeCommands';
import { pinSelectedImage } from './pinnedImage';
import { groupImageChanges } from './changeGroup';
import { admits } from '../growthGate';
import {
  borderColorForWidth,
  borderColorOrTransparent,
  cropValue,
  flipValue,
  normalizeBorderWidth,
  normalizeRotation,
  shadowValue,
} from './imageValues';

type ImageMembers = Pick<
  FoliraEditor,
  | 'insertImage' | 'setImageWrap' | 'isImageSelected' | 'getActiveImageAttrs' | 'setImageSize'
  | 'setImageRotation' | 'setImageBorder' | 'setImageShadow' | 'setImageBorderWidth' | 'flipImage'
  | 'setImageAlt' | 'replaceImage' | 'setImageSrc' | 'duplicateImage' | 'deleteImage'
  | 'setImageCrop' | 'resetImageFormat' | 'pinSelectedImage' | 'groupImageChanges'
>;

/** The handle's image members; each acts on the image held as the node selection. A picture added passes the gate first. */
export function imageMembers(editor: Editor, gate?: GrowthGate): ImageMembers {
  const update = (change: (attrs: ImageAttributes) => Partial<ImageAttributes>) => updateSelectedImage(editor, change);
  const setSrc = (src: string) => update(() => ({ src }));
  return {
    insertImage: (src, alt, wrap) => {
      if (admits(editor, gate, [editor.schema.nodes.image.create({ src, alt: alt ?? null, wrap })])) insertImage(editor, src, alt, wrap);
    },
    setImageWrap: (wrap: WrapMode) =>
      update(() => ({ wrap: wrap === 'tight' ? resolveTightWrap(editor.view, editor.state.selection.from) : wrap })),
    isImageSelected: () => selectedImage(editor.state) !== null,
    getActiveImageAttrs: () => {
      const image = selectedImage(editor.state);
      return image ? { ...(image.node.attrs as ImageAttributes) } : null;
    },
    setImageSize: (width, height) => update(() => ({ width, height })),
    setImageRotation: (degrees) => update(() => ({ rotation: normalizeRotation(degrees) })),
    setImageBorder: (width, color) =>
      update(() => ({ borderWidth: normalizeBorderWidth(width), borderColor: borderColorOrTransparent(color) })),
    setImageShadow: (shadow: ShadowChoice) => update(() => ({ shadow: shadowValue(shadow) })),
    setImageBorderWidth: (width) =>
      update((attrs) => {
        const borderWidth = normalizeBorderWidth(width);
        return { borderWidth, borderColor: borderColorForWidth(borderWidth, attrs.borderColor) };
      }),
    flipImage: (flip: FlipChoice) => update(() => ({ flip: flipValue(flip) })),
    setImageAlt: (alt) => update(() => ({ alt: alt || null })),
    replaceImage: setSrc,
    setImageSrc: setSrc,
    duplicateImage: () => {
      const image = selectedImage(editor.state);
      return image !== null && admits(editor, gate, [image.node]) && duplicateImage(editor);
    },
    deleteImage: () => deleteImage(editor),
    setImageCrop: (top, right, bottom, left) =>
      update(() => ({
        cropTop: cropValue(top),
        cropRight: cropValue(right),
        cropBottom: cropValue(bottom),
        cropLeft: cropValue(left),
      })),
    resetImageFormat: () =>
      update(() => {
        const { src: _src, alt: _alt, title: _title, wrap: _wrap, ...format } = IMAGE_DEFAULTS;
        return format;
      }),
    pinSelectedImage: () => pinSelectedImage(editor),
    groupImageChanges: () => groupImageChanges(editor),
  };
}
