import type { EditorState } from '@tiptap/pm/state';
import type { Mark } from '@tiptap/pm/model';
import type { ActiveTextStyle } from './types';

/** fontFamily and fontSize of the first textStyle mark at the selection (for a cursor: typing marks first, then those at the cursor). */
export function activeTextStyle(state: EditorState): ActiveTextStyle {
  const { selection } = state;
  const isTextStyle = (mark: Mark) => mark.type.name === 'textStyle';
  let mark: Mark | undefined;
  if (selection.empty) {
    mark = [...(state.storedMarks ?? []), ...selection.$from.marks()].find(isTextStyle);
  } else {
    state.doc.nodesBetween(selection.from, selection.to, (node) => {
      if (!mark) mark = node.marks.find(isTextStyle);
      return !mark;
    });
  }
  return {
    fontFamily: (mark?.attrs.fontFamily as string | null | undefined) ?? null,
    fontSize: (mark?.attrs.fontSize as string | null | undefined) ?? null,
  };
}
