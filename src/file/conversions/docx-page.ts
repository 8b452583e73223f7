import type { PixelSize } from './image-dimensions';

/**
 * The page a Word file is written on, in twentieths of a point: A4 with margins of one inch, as the
 * writer library sets it by default. Pictures read from or written to Word files fit its text's width.
 */
export const DOCX_PAGE = { width: 11906, height: 16838, margin: 1440 } as const;

const TWIPS_PER_PIXEL = 15;

/** The width of the page's text, in pixels at 96 an inch. */
const PAGE_TEXT_WIDTH_PX = (DOCX_PAGE.width - 2 * DOCX_PAGE.margin) / TWIPS_PER_PIXEL;

/** The size, scaled down in proportion where it is wider than the page's text. */
export function fitToTextWidth(size: PixelSize): PixelSize {
  if (size.width <= PAGE_TEXT_WIDTH_PX) return size;
  return { width: PAGE_TEXT_WIDTH_PX, height: (size.height * PAGE_TEXT_WIDTH_PX) / size.width };
}
