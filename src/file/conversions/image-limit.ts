/** The largest image a document takes in, whether inserted, opened as a file or found inside a Word file: 20 MB. */
export const MAX_IMAGE_BYTES = 20 * 1024 * 1024;

/** The limit as messages write it ("20 MB"). */
export const MAX_IMAGE_SIZE_TEXT = `${MAX_IMAGE_BYTES / (1024 * 1024)} MB`;
