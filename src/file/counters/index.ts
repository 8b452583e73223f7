export { countDocument, type DocumentCounts } from './documentCounts';
