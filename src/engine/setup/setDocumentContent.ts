import type { Editor } from '@tiptap/core';
import { remotePicturesOf } from '../extensions';
import { closeHistory } from '@tiptap/pm/history';
import { markReplacesDocument } from './editHold';
import type { DocumentTree } from './types';

/** Replaces the document as one silent, undoable step of its own (never merged with the typing before it). */
export function setDocumentContent(editor: Editor, content: DocumentTree | string): void {
  remotePicturesOf(editor).newDocument();
  editor
    .chain()
    .command(({ tr }) => {
      closeHistory(markReplacesDocument(tr));
      return true;
    })
    .setContent(content, false)
    .run();
}
