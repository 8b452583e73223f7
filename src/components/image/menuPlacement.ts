/** The menu's assumed width and height and a flyout's assumed width (CSS px); they only drive placement. */
export const MENU_W = 240;
export const MENU_H = 360;
export const SUB_W = 180;
const FLYOUT_GAPS = 4;

export interface MenuPlacement {
  left: number;
  top: number;
  /** Every flyout opens on the menu's left side. */
  flipLeft: boolean;
}

/** Keeps the menu inside a view of `viewWidth` by `viewHeight`, opening it up or left of the point when needed. */
export function placeMenu(x: number, y: number, viewWidth: number, viewHeight: number): MenuPlacement {
  const left = x + MENU_W > viewWidth ? Math.max(0, x - MENU_W) : x;
  const top = y + MENU_H > viewHeight ? Math.max(0, y - MENU_H) : y;
  return { left, top, flipLeft: left + MENU_W + SUB_W + FLYOUT_GAPS > viewWidth };
}
