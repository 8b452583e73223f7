export { mountEditor } from './mountEditor';
export { buildFindRegex } from './search/findRegex';
export { findMatches, type Match } from './search/findMatches';
export { MAX_REPLACEMENTS } from './search/searchMembers';
export type * from './types';
