import type { Editor } from '@tiptap/core';
import { Selection, TextSelection } from '@tiptap/pm/state';
import type { FoliraEditor, SearchOptions } from '../types';
import { handFocus } from '../focus';
import { findMatches, isWholeMatch, type Match } from './findMatches';
import { readReplacement, replaceMatches } from './replaceText';

/** One Replace All changes at most this many matches: the last ones in the document. */
export const MAX_REPLACEMENTS = 10000;

type SearchMembers = Pick<FoliraEditor, 'findNext' | 'replaceNext' | 'replaceAll' | 'countMatches' | 'clearSearch'>;

/** The next match at or after the end of the selection, wrapping to the first. */
function nextMatch(editor: Editor, query: string, options?: SearchOptions): Match | null {
  const matches = findMatches(editor.state.doc, query, options);
  if (matches.length === 0) return null;
  const start = editor.state.selection.to;
  return matches.find((m) => m.from >= start) ?? matches[0];
}

function selectedText(editor: Editor): string {
  const { from, to } = editor.state.selection;
  return editor.state.doc.textBetween(from, to, ' ', () => '');
}

export function searchMembers(editor: Editor): SearchMembers {
  const findNext = (query: string, options?: SearchOptions): boolean => {
    if (!query) return false;
    const match = nextMatch(editor, query, options);
    if (!match) return false;
    editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, match.from, match.to)));
    handFocus(editor);
    return true;
  };

  return {
    findNext,

    replaceNext: (query, replacement, options) => {
      if (!query) return false;
      const { selection } = editor.state;
      let target: Match | null = null;
      if (!selection.empty && isWholeMatch(selectedText(editor), query, options)) {
        // A hand-made selection may start or end outside text (select all): narrow it to the text it holds.
        const { from, to } = TextSelection.between(selection.$from, selection.$to);
        target = { from, to };
      } else {
        target = nextMatch(editor, query, options);
      }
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
