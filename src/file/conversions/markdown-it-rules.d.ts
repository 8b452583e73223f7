// markdown-it's own block rules, which the reader wraps; the library ships no types for them.
declare module 'markdown-it/lib/rules_block/reference.mjs' {
  import type { RuleBlock } from 'markdown-it/lib/parser_block.mjs';

  const reference: RuleBlock;
  export default reference;
}
