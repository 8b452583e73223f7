// The few facts of the ZIP format that both the directory reader and the writer use.

export const LOCAL_HEADER_SIGNATURE = 0x04034b50;
export const CENTRAL_HEADER_SIGNATURE = 0x02014b50;
export const END_OF_DIRECTORY_SIGNATURE = 0x06054b50;

export const LOCAL_HEADER_SIZE = 30;
export const CENTRAL_HEADER_SIZE = 46;
export const END_OF_DIRECTORY_SIZE = 22;

/** Bit 0 marks traditional encryption, bit 6 strong encryption. */
export const ZIP_FLAGS_ENCRYPTED = 0x0041;
export const ZIP_FLAG_UTF8_NAME = 0x0800;

export const ZIP_METHOD_STORED = 0;
export const ZIP_METHOD_DEFLATED = 8;
