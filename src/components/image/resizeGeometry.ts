/** The eight resize handles, named by compass side, in drawing order. */
export const RESIZE_HANDLES = ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'] as const;
export type ResizeHandle = (typeof RESIZE_HANDLES)[number];

/** Neither side of an image is dragged below this (px). */
export const MIN_IMAGE_SIZE = 20;

export interface Size {
  width: number;
  height: number;
}

const CORNERS: ReadonlySet<ResizeHandle> = new Set(['nw', 'ne', 'se', 'sw']);

/**
 * The size a handle drag gives, all in document px. An edge handle changes one side;
 * a corner keeps the proportions unless `keepAspect` is off, growing the image as
 * the pointer moves out along the corner's diagonal and shrinking it as it moves in.
 */
export function resizedSize(handle: ResizeHandle, start: Size, dx: number, dy: number, keepAspect: boolean): Size {
  const horizontal = handle.includes('w') ? -1 : handle.includes('e') ? 1 : 0;
  const vertical = handle.includes('n') ? -1 : handle.includes('s') ? 1 : 0;
  let width = Math.max(MIN_IMAGE_SIZE, start.width + dx * horizontal);
  let height = Math.max(MIN_IMAGE_SIZE, start.height + dy * vertical);
  const reach = start.width / 2 + start.height / 2;
  if (CORNERS.has(handle) && keepAspect && reach > 0) {
    const scale = (dx * horizontal + dy * vertical) / reach;
    const ratio = start.width / start.height;
    width = Math.max(MIN_IMAGE_SIZE, start.width * (1 + scale));
    height = Math.max(MIN_IMAGE_SIZE, width / (ratio === 0 || Number.isNaN(ratio) ? 1 : ratio));
  }
  return { width, height };
}

/** The whole degrees 0 to 359 of the pointer around the centre: straight above is 0, to the right 90. */
export function rotationToward(centreX: number, centreY: number, pointerX: number, pointerY: number): number {
  const degrees = Math.round((Math.atan2(pointerY - centreY, pointerX - centreX) * 180) / Math.PI + 90);
  return ((degrees % 360) + 360) % 360;
}
