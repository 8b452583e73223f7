import { createNodeFromContent, type Editor, type JSONContent } from '@tiptap/core';
import { Fragment } from '@tiptap/pm/model';
import type { Match } from './findMatches';

/**
 * What a replacement inserts: plain text goes in character for character and takes the formatting
 * at the start of the match; markup goes in as the content it describes. Read once per call.
 */
export function replacementContent(editor: Editor, replacement: string): string | JSONContent | Fragment {
  if (!replacement) return '';
  const parsed = createNodeFromContent(replacement, editor.schema, { parseOptions: { preserveWhitespace: 'full' } });
  const nodes: readonly { isText: boolean; marks: readonly unknown[] }[] =
    parsed instanceof Fragment ? parsed.content : [parsed];
  const plain = nodes.every((node) => node.isText && node.marks.length === 0);
  return plain ? { type: 'text', text: replacement } : parsed instanceof Fragment ? parsed : Fragment.from(parsed);
}

/** Selects the match and inserts the content over it, as one edit step; the cursor ends after it. */
export function replaceMatch(editor: Editor, match: Match, content: string | JSONContent | Fragment): void {
  editor.chain().setTextSelection(match).insertContent(content).run();
}
