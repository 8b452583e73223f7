import type { FlipMode, ShadowMode } from '../../extensions';
import type { FlipChoice, ShadowChoice } from '../types';

export const DEFAULT_BORDER_COLOR = '#22d3ee';
const MAX_CROP = 0.9;

/** Whole degrees 0 to 359; halves round up; a non-finite angle counts as 0 rather than being stored. */
export function normalizeRotation(degrees: number): number {
  if (!Number.isFinite(degrees)) return 0;
  const whole = Math.floor(degrees + 0.5);
  return ((whole % 360) + 360) % 360;
}

/** Whole pixels towards zero, at least 0; a non-finite width counts as 0 rather than being stored. */
export function normalizeBorderWidth(width: number): number {
  if (!Number.isFinite(width)) return 0;
  return Math.max(0, Math.trunc(width));
}

export function borderColorOrTransparent(color: string): string {
  return color ? color : 'transparent';
}

/** The colour a menu border width gives: none for 0, else the image's own colour or the accent. */
export function borderColorForWidth(width: number, current: string): string {
  if (width === 0) return 'transparent';
  return current && current !== 'transparent' ? current : DEFAULT_BORDER_COLOR;
}

export function shadowValue(shadow: ShadowChoice | unknown): ShadowMode {
  if (shadow === true) return 'soft';
  if (shadow === 'off' || shadow === 'soft' || shadow === 'strong') return shadow;
  return 'off';
}

export function flipValue(flip: FlipChoice | unknown): FlipMode {
  return flip === 'horizontal' || flip === 'vertical' ? flip : 'none';
}

/** A crop fraction clamped to 0..0.9; anything that is not a number is 0. */
export function cropValue(value: unknown): number {
  if (typeof value !== 'number' || Number.isNaN(value)) return 0;
  return Math.min(MAX_CROP, Math.max(0, value));
}
