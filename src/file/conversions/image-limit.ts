/** The largest image a document takes in, whether inserted, opened as a file or found inside a Word file: 20 MB. */
export const MAX_IMAGE_BYTES = 20 * 1024 * 1024;

/** The limit as messages write it ("20 MB"). */
export const MAX_IMAGE_SIZE_TEXT = `${MAX_IMAGE_BYTES / (1024 * 1024)} MB`;

/**
 * The most pixels a picture may have: a picture is drawn
 * at four bytes a pixel, so a file of a few kilobytes can ask for gigabytes. Beyond a large camera's photograph.
 */
export const MAX_PICTURE_PIXELS = 50_000_000;

/**
 * The most elements an SVG picture may draw, every reference followed, and all of a document's together: the
 * window draws a picture's elements again whenever the text beside it changes, at some microseconds each.
 */
export const MAX_PICTURE_ELEMENTS = 20_000;
export const MAX_DOCUMENT_PICTURE_ELEMENTS = 100_000;
