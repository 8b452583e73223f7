/**
 * The bound of a test that builds files of many megabytes, reads them, or runs a build: on a machine that
 * other builds keep busy it runs several times slower than alone, and the bound only has to catch a hang.
 */
export const LARGE_WORK_TIMEOUT_MS = 180_000;
