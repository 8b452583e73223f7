import { trimWhitespace } from './whitespace';

/** Lines split at line feeds, each optionally preceded by a carriage return. */
export function splitLines(text: string): string[] {
  return text.split(/\r?\n/);
}

/** Blocks joined by blank lines, the whole trimmed and ended by one line feed. */
export function joinBlocks(blocks: string[]): string {
  return `${trimWhitespace(blocks.join('\n\n'))}\n`;
}
