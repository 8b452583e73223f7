export { readZipDirectory, entryDataRange, startsWithLocalHeader, ZipFormatError, type ZipDirectory, type ZipDirectoryEntry, type ZipFault } from './zip-directory';
export { layoutZip, type ZipLayout, type ZipPartLayout } from './zip-layout';
export { inflateRawInto, InflateError } from './inflate-into';
export { crc32 } from './crc32';
export { ZIP_FLAGS_ENCRYPTED, ZIP_FLAG_UTF8_NAME, ZIP_METHOD_DEFLATED, ZIP_METHOD_STORED } from './zip-format';
