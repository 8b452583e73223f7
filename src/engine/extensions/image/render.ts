import type { ImageAttributes } from './attributes';
import { inlineStyleValue } from '../styleValue';

const SHADOWS = {
  soft: 'box-shadow:0 4px 12px rgba(0,0,0,0.25)',
  strong: 'box-shadow:0 8px 24px rgba(0,0,0,0.5)',
} as const;

/** The img element's attributes, in drawing order; the style repeats the data so the image looks right without the stylesheet. */
export function imageElementAttributes(a: ImageAttributes): Record<string, string> {
  const out: Record<string, string> = { src: a.src ?? '' };
  if (a.alt) out.alt = a.alt;
  if (a.title) out.title = a.title;
  out['data-wrap'] = a.wrap || 'inline';
  if (a.width) out['data-width'] = String(a.width);
  if (a.height) out['data-height'] = String(a.height);
  if (a.rotation !== 0) out['data-rotation'] = String(a.rotation);
  if (a.borderWidth !== 0) out['data-border-width'] = String(a.borderWidth);
  if (a.borderColor !== 'transparent') out['data-border-color'] = String(a.borderColor);
  if (a.shadow !== 'off') out['data-shadow'] = String(a.shadow);
  if (a.flip !== 'none') out['data-flip'] = String(a.flip);
  if (a.cropTop !== 0) out['data-crop-top'] = String(a.cropTop);
  if (a.cropRight !== 0) out['data-crop-right'] = String(a.cropRight);
  if (a.cropBottom !== 0) out['data-crop-bottom'] = String(a.cropBottom);
  if (a.cropLeft !== 0) out['data-crop-left'] = String(a.cropLeft);
  const style = imageStyle(a);
  if (style) out.style = style;
  out['data-drag-handle'] = 'true';
  return out;
}

/**
 * The img element of an image; `shownSrc` is the address it is drawn from, the node's own unless given, and
 * `owner` the document that makes it.
 */
export function imageElement(a: ImageAttributes, shownSrc = a.src ?? '', owner: Document = document): HTMLImageElement {
  // Built by hand: the library writes style through cssText, which reorders and rewrites the pieces.
  const img = owner.createElement('img');
  for (const [name, value] of Object.entries(imageElementAttributes(a))) {
    img.setAttribute(name, name === 'src' ? shownSrc : value);
  }
  return img;
}

export function imageStyle(a: ImageAttributes): string {
  // The attributes come from the document as they stand: each is written only when fit for the style.
  const number = (value: unknown) => (inlineStyleValue(value) === null ? null : Number(value));
  const width = number(a.width);
  const height = number(a.height);
  const rotation = number(a.rotation) ?? 0;
  const borderWidth = number(a.borderWidth) ?? 0;
  const borderColor = inlineStyleValue(a.borderColor);
  const pieces: string[] = [];
  if (width) pieces.push(`width:${width}px`);
  if (height) pieces.push(`height:${height}px`);
  if (width || height) pieces.push('max-width:none', 'max-height:none');
  const transform = [
    rotation !== 0 ? `rotate(${rotation}deg)` : '',
    a.flip === 'horizontal' ? 'scaleX(-1)' : a.flip === 'vertical' ? 'scaleY(-1)' : '',
  ].filter(Boolean);
  if (transform.length) pieces.push(`transform:${transform.join(' ')}`);
  if (borderWidth !== 0) pieces.push(`border:${borderWidth}px solid ${borderColor || '#000'}`);
  if (a.shadow === 'soft' || a.shadow === 'strong') pieces.push(SHADOWS[a.shadow]);
  const crop = [a.cropTop, a.cropRight, a.cropBottom, a.cropLeft].map((side) => number(side) ?? 0);
  if (crop.some(Boolean)) {
    pieces.push(`clip-path:inset(${crop.map((f) => `${f * 100}%`).join(' ')})`);
  }
  return pieces.join(';');
}
