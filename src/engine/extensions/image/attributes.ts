import type { Attribute } from '@tiptap/core';

/** Everything an image's look depends on, as stored in the document tree. */
export interface ImageAttributes {
  src: string | null;
  alt: string | null;
  title: string | null;
  wrap: WrapMode;
  width: number | null;
  height: number | null;
  rotation: number;
  borderWidth: number;
  borderColor: string;
  shadow: ShadowMode;
  flip: FlipMode;
  cropTop: number;
  cropRight: number;
  cropBottom: number;
  cropLeft: number;
}

export type WrapMode = 'inline' | 'block' | 'left' | 'right' | 'tight' | 'tight-right';
export type ShadowMode = 'off' | 'soft' | 'strong';
export type FlipMode = 'none' | 'horizontal' | 'vertical';

export const IMAGE_DEFAULTS: Readonly<ImageAttributes> = Object.freeze({
  src: null,
  alt: null,
  title: null,
  wrap: 'inline',
  width: null,
  height: null,
  rotation: 0,
  borderWidth: 0,
  borderColor: 'transparent',
  shadow: 'off',
  flip: 'none',
  cropTop: 0,
  cropRight: 0,
  cropBottom: 0,
  cropLeft: 0,
});

const numberOrNull = (text: string | null): number | null => {
  if (text === null || text === '') return null;
  return Number(text);
};

const finiteOr = (fallback: number) => (text: string | null): number => {
  if (text === null || text === '') return fallback;
  const value = Number(text);
  return Number.isFinite(value) ? value : fallback;
};

const readers: { [K in keyof ImageAttributes]: (el: HTMLElement) => ImageAttributes[K] } = {
  src: (el) => el.getAttribute('src'),
  alt: (el) => el.getAttribute('alt'),
  title: (el) => el.getAttribute('title'),
  wrap: (el) => (el.getAttribute('data-wrap') || 'inline') as WrapMode,
  width: (el) => numberOrNull(el.getAttribute('data-width')),
  height: (el) => numberOrNull(el.getAttribute('data-height')),
  rotation: (el) => finiteOr(0)(el.getAttribute('data-rotation')),
  borderWidth: (el) => finiteOr(0)(el.getAttribute('data-border-width')),
  borderColor: (el) => el.getAttribute('data-border-color') || 'transparent',
  shadow: (el) => readShadow(el.getAttribute('data-shadow')),
  flip: (el) => readFlip(el.getAttribute('data-flip')),
  cropTop: (el) => finiteOr(0)(el.getAttribute('data-crop-top')),
  cropRight: (el) => finiteOr(0)(el.getAttribute('data-crop-right')),
  cropBottom: (el) => finiteOr(0)(el.getAttribute('data-crop-bottom')),
  cropLeft: (el) => finiteOr(0)(el.getAttribute('data-crop-left')),
};

function readShadow(text: string | null): ShadowMode {
  if (text === 'soft' || text === 'strong') return text;
  return text === 'true' ? 'soft' : 'off';
}

function readFlip(text: string | null): FlipMode {
  return text === 'horizontal' || text === 'vertical' ? text : 'none';
}

/** The attribute declarations, in the order they appear in the document tree; drawing is done by the node as a whole. */
export function imageAttributeSpecs(): Record<keyof ImageAttributes, Attribute> {
  const specs = {} as Record<keyof ImageAttributes, Attribute>;
  for (const name of Object.keys(IMAGE_DEFAULTS) as (keyof ImageAttributes)[]) {
    specs[name] = {
      default: IMAGE_DEFAULTS[name],
      parseHTML: (el) => readers[name](el),
      rendered: false,
    };
  }
  return specs;
}
