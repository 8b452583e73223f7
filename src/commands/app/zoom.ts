export const ZOOM_STEP = 0.1;
export const ZOOM_MIN = 0.6;
export const ZOOM_MAX = 2.0;
export const ZOOM_RESET = 1;

/** Rounded to two decimals, so ten steps from 1 land on exactly 2. */
const settle = (zoom: number) => Number(zoom.toFixed(2));

export const zoomedIn = (zoom: number): number => Math.min(ZOOM_MAX, settle(zoom + ZOOM_STEP));
export const zoomedOut = (zoom: number): number => Math.max(ZOOM_MIN, settle(zoom - ZOOM_STEP));

/** The status bar's readout: whole percent. */
export const zoomPercent = (zoom: number): number => Math.round(zoom * 100);
