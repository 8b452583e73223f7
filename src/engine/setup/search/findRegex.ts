import type { SearchOptions } from '../types';

const PATTERN_SYNTAX = /[.*+?^${}()|[\]\\]/g;

/**
 * The pattern for a literal query. Without the `u` flag, `\b` and case folding stay ASCII-simple:
 * only A-Z, a-z, 0-9 and _ are word characters, and a run's edges count as non-word.
 */
export function buildFindRegex(query: string, options: SearchOptions = {}): RegExp {
  const literal = query.replace(PATTERN_SYNTAX, '\\$&');
  const source = options.wholeWord ? `\\b${literal}\\b` : literal;
  return new RegExp(source, options.matchCase ? 'g' : 'gi');
}
