import type { SearchOptions } from '../types';

const PATTERN_SYNTAX = /[.*+?^${}()|[\]\\]/g;
// Letters, marks and digits of every script count, so whole-word search works for café or жар too.
const WORD_CHAR = '[\\p{L}\\p{M}\\p{N}_]';
const STARTS_WITH_WORD_CHAR = new RegExp(`^${WORD_CHAR}`, 'u');
const ENDS_WITH_WORD_CHAR = new RegExp(`${WORD_CHAR}$`, 'u');

/**
 * The pattern for a literal query. With whole word, each end of a match must be a word boundary:
 * exactly one of the two characters meeting there is a word character, a run's edge counting as non-word.
 */
export function buildFindRegex(query: string, options: SearchOptions = {}): RegExp {
  let source = query.replace(PATTERN_SYNTAX, '\\$&');
  if (options.wholeWord) {
    const before = STARTS_WITH_WORD_CHAR.test(query) ? `(?<!${WORD_CHAR})` : `(?<=${WORD_CHAR})`;
    const after = ENDS_WITH_WORD_CHAR.test(query) ? `(?!${WORD_CHAR})` : `(?=${WORD_CHAR})`;
    source = `${before}${source}${after}`;
  }
  return new RegExp(source, options.matchCase ? 'gu' : 'giu');
}
