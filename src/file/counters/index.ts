export { countDocument, NO_COUNTS, type DocumentCounts } from './documentCounts';
