import type { Editor } from '@tiptap/core';
import { NodeSelection, Selection, TextSelection } from '@tiptap/pm/state';
import type { FoliraEditor, SearchOptions } from '../types';
import { handFocus } from '../focus';
import { findMatches, isWholeMatch, selectionOfMatch, type Match } from './findMatches';
import { readReplacement, replaceMatches } from './replaceText';

/** One Replace All changes at most this many matches: the last ones in the document. */
export const MAX_REPLACEMENTS = 10000;

type SearchMembers = Pick<FoliraEditor, 'findNext' | 'replaceNext' | 'replaceAll' | 'countMatches' | 'clearSearch'>;

/** The document's matches, searched for once, when first asked for. */
function matchesOnDemand(editor: Editor, query: string, options?: SearchOptions): () => readonly Match[] {
  let found: readonly Match[] | undefined;
  return () => (found ??= findMatches(editor.state.doc, query, options));
}

/** The next match at or after the end of the selection, wrapping to the first. */
function nextMatch(editor: Editor, matches: readonly Match[]): Match | null {
  if (matches.length === 0) return null;
  const start = editor.state.selection.to;
  return matches.find((m) => m.from >= start) ?? matches[0];
}

/** The first match inside the selected leaf, which Replace changes before it looks further. */
function matchInSelectedLeaf(editor: Editor, matches: () => readonly Match[]): Match | null {
  const { selection } = editor.state;
  if (!(selection instanceof NodeSelection) || !selection.node.isLeaf) return null;
  return matches().find((match) => match.inLeaf && match.from === selection.from) ?? null;
}

function selectedText(editor: Editor): string {
  const { from, to } = editor.state.selection;
  return editor.state.doc.textBetween(from, to, ' ', () => '');
}

/** The selection, when its text is exactly one match. */
function selectedMatch(editor: Editor, query: string, options?: SearchOptions): Match | null {
  const { selection } = editor.state;
  if (selection.empty || !isWholeMatch(selectedText(editor), query, options)) return null;
  // A hand-made selection may start or end outside text (select all): narrow it to the text it holds.
  const { from, to } = TextSelection.between(selection.$from, selection.$to);
  return { from, to };
}

export function searchMembers(editor: Editor): SearchMembers {
  const findNext = (query: string, options?: SearchOptions): boolean => {
    if (!query) return false;
    const match = nextMatch(editor, findMatches(editor.state.doc, query, options));
    if (!match) return false;
    editor.view.dispatch(editor.state.tr.setSelection(selectionOfMatch(editor.state.doc, match)));
    handFocus(editor);
    return true;
  };

  return {
    findNext,

    replaceNext: (query, replacement, options) => {
      if (!query) return false;
      const matches = matchesOnDemand(editor, query, options);
      const target = matchInSelectedLeaf(editor, matches) ?? selectedMatch(editor, query, options) ?? nextMatch(editor, matches());
      if (!target) return false;
      replaceMatches(editor, [target], readReplacement(editor, replacement));
      handFocus(editor);
      return true;
    },

    replaceAll: (query, replacement, options) => {
      if (!query) return 0;
      const matches = findMatches(editor.state.doc, query, options);
      const chosen = matches.slice(-MAX_REPLACEMENTS);
      replaceMatches(editor, chosen, readReplacement(editor, replacement));
      if (chosen.length > 0) handFocus(editor);
      return chosen.length;
    },

    countMatches: (query, options) => findMatches(editor.state.doc, query, options).length,

    clearSearch: () => {
      const { doc } = editor.state;
      const start = TextSelection.findFrom(doc.resolve(0), 1, true) ?? Selection.atStart(doc);
      editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(doc, start.from)));
    },
  };
}
