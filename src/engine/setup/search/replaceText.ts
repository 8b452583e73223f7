import { createNodeFromContent, selectionToInsertionEnd, type Editor } from '@tiptap/core';
import { Fragment, Slice } from '@tiptap/pm/model';
import { TextSelection } from '@tiptap/pm/state';
import { ReplaceStep } from '@tiptap/pm/transform';
import type { Match } from './findMatches';
import { rewriteRuns } from './rewriteRuns';

/** Plain text goes in character for character; markup goes in as the content it describes. */
export type Replacement = { text: string } | { content: Fragment };

/** Reads the replacement once: as HTML, and kept as its own text when that gives nothing but unformatted text. */
export function readReplacement(editor: Editor, replacement: string): Replacement {
  if (!replacement) return { text: '' };
  const parsed = createNodeFromContent(replacement, editor.schema, { parseOptions: { preserveWhitespace: 'full' } });
  const content = parsed instanceof Fragment ? parsed : Fragment.from(parsed);
  let plain = true;
  content.forEach((node) => {
    plain &&= node.isText && node.marks.length === 0;
  });
  return plain ? { text: replacement } : { content };
}

/**
 * Replaces the matches (in document order, each inside one text run) as one edit step, so one undo
 * brings everything back; the cursor ends right after the first replacement in the document.
 */
export function replaceMatches(editor: Editor, matches: readonly Match[], replacement: Replacement): void {
  if (matches.length === 0) return;
  // A replacement is not typing: the link extension must not turn replaced words into links.
  const tr = editor.state.tr.setMeta('preventAutolink', true);
  if ('text' in replacement) {
    const content = rewriteRuns(tr.doc, matches, replacement.text);
    tr.step(new ReplaceStep(0, tr.doc.content.size, new Slice(content, 0, 0)));
    tr.setSelection(TextSelection.create(tr.doc, matches[0].from + replacement.text.length));
  } else {
    // Markup may bring blocks that the library's content fitting must place, so one match at a time, last first.
    for (let i = matches.length - 1; i >= 0; i -= 1) tr.replaceWith(matches[i].from, matches[i].to, replacement.content);
    selectionToInsertionEnd(tr, tr.steps.length - 1, -1);
  }
  editor.view.dispatch(tr);
}
