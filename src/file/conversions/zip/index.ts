export { readZipDirectory, entryDataRange, startsWithLocalHeader, ZipFormatError, type ZipDirectory, type ZipEntry, type ZipFault } from './zip-directory';
export { layoutStoredZip, type StoredPart, type StoredZip } from './stored-zip';
export { inflateRawInto, InflateError } from './inflate-into';
export { crc32 } from './crc32';
export { ZIP_FLAGS_ENCRYPTED, ZIP_METHOD_DEFLATED, ZIP_METHOD_STORED } from './zip-format';
