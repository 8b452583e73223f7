import { createNodeFromContent, selectionToInsertionEnd, type Editor } from '@tiptap/core';
import { Fragment, Slice, type Mark, type Node as PMNode } from '@tiptap/pm/model';
import { NodeSelection, TextSelection, type Transaction } from '@tiptap/pm/state';
import { ReplaceStep } from '@tiptap/pm/transform';
import { HTML_SOURCE_ATTRIBUTE } from '../../extensions';
import type { Match } from './findMatches';
import { rewriteRuns } from './rewriteRuns';

/**
 * Plain text goes in character for character; markup goes in as the content it describes, and into
 * HTML source as it was typed.
 */
export type Replacement = { text: string } | { content: Fragment; markup: string };

/** Reads the replacement once: as HTML, and kept as its own text when that gives nothing but unformatted text. */
export function readReplacement(editor: Editor, replacement: string): Replacement {
  if (!replacement) return { text: '' };
  const parsed = createNodeFromContent(replacement, editor.schema, { parseOptions: { preserveWhitespace: 'full' } });
  const content = parsed instanceof Fragment ? parsed : Fragment.from(parsed);
  let plain = true;
  content.forEach((node) => {
    plain &&= node.isText && node.marks.length === 0;
  });
  return plain ? { text: replacement } : { content, markup: replacement };
}

/** The marks of the first character in the range, which the replacing text takes on. */
function firstCharacterMarks(doc: PMNode, from: number, to: number): readonly Mark[] {
  let marks: readonly Mark[] | null = null;
  doc.nodesBetween(from, to, (node) => {
    if (marks) return false;
    if (node.isText) marks = node.marks;
    return !node.isText;
  });
  return marks ?? doc.resolve(from).marks();
}

/** Replaces one range, whatever runs, breaks or blocks it spans: the blocks it cuts through are joined. */
function replaceRangeWithText(tr: Transaction, { from, to }: Match, text: string): void {
  if (text) tr.replaceWith(from, to, tr.doc.type.schema.text(text, firstCharacterMarks(tr.doc, from, to)));
  else tr.delete(from, to);
}

/**
 * Rewrites the HTML source that holds matches, each source node once. Only attributes change, so
 * every position in the document stays where it was.
 */
function replaceInSources(tr: Transaction, matches: readonly Match[], text: string): void {
  for (let i = 0; i < matches.length; ) {
    const at = matches[i].from;
    const source = tr.doc.nodeAt(at)?.textContent ?? '';
    let rewritten = '';
    let cut = 0;
    for (; i < matches.length && matches[i].from === at; i += 1) {
      const { start, end } = matches[i].inLeaf!;
      rewritten += source.slice(cut, start) + text;
      cut = end;
    }
    tr.setNodeAttribute(at, HTML_SOURCE_ATTRIBUTE, rewritten + source.slice(cut));
  }
}

/**
 * Replaces the matches (in document order) as one edit step, so one undo brings everything back;
 * the cursor ends right after the first replacement in the document, or a source that held it stays
 * selected. Several matches must each lie inside one text run or one source, as found matches do;
 * a single one (a selected range) may span anything.
 */
export function replaceMatches(editor: Editor, allMatches: readonly Match[], replacement: Replacement): void {
  if (allMatches.length === 0) return;
  // A replacement is not typing: the link extension must not turn replaced words into links.
  const tr = editor.state.tr.setMeta('preventAutolink', true);
  replaceInSources(tr, allMatches.filter((match) => match.inLeaf), 'text' in replacement ? replacement.text : replacement.markup);
  replaceRuns(tr, allMatches.filter((match) => !match.inLeaf), replacement);
  // A source's text takes no cursor: when the first replacement is in one, that node stays selected, so Replace
  // goes on inside it. Every other change lies after it, so it is still where it was.
  const [first] = allMatches;
  if (first.inLeaf) tr.setSelection(NodeSelection.create(tr.doc, first.from));
  editor.view.dispatch(tr);
}

/** Replaces matches in text runs, the cursor after the first. */
function replaceRuns(tr: Transaction, matches: readonly Match[], replacement: Replacement): void {
  if (matches.length === 0) return;
  if ('text' in replacement) {
    if (matches.length === 1) {
      replaceRangeWithText(tr, matches[0], replacement.text);
    } else {
      const content = rewriteRuns(tr.doc, matches, replacement.text);
      tr.step(new ReplaceStep(0, tr.doc.content.size, new Slice(content, 0, 0)));
    }
    tr.setSelection(TextSelection.create(tr.doc, matches[0].from + replacement.text.length));
  } else {
    // Markup may bring blocks that the library's content fitting must place, so one match at a time, last first.
    for (let i = matches.length - 1; i >= 0; i -= 1) tr.replaceWith(matches[i].from, matches[i].to, replacement.content);
    selectionToInsertionEnd(tr, tr.steps.length - 1, -1);
  }
}
