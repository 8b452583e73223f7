import { htmlPieces } from '../conversions/html-pieces';
import type { EditorContent, LoadAdjustments, LoadableEditor } from './editor-shapes';

/** Reading about this much of a document's HTML takes the editor some 20 ms. */
const HTML_PIECE_CHARS = 32 * 1024;

const nextTask = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/**
 * Swaps the editor's whole document in a fresh task, after pending interface
 * updates; settles once the editor holds the content, with what the editor changed in it. Long HTML is
 * read a piece at a time where the editor can, so the window keeps drawing meanwhile.
 */
export async function setContentDeferred(editor: LoadableEditor, content: EditorContent): Promise<LoadAdjustments> {
  const pieces = typeof content === 'string' && editor.setHtmlInSlices ? htmlPieces(content, HTML_PIECE_CHARS) : null;
  await nextTask();
  try {
    if (pieces && pieces.length > 1 && editor.setHtmlInSlices) return await editor.setHtmlInSlices(pieces);
    return editor.setContentAtomic(content);
  } catch (error) {
    console.error('[QIRO Folira] setContent failed in deferred task:', error);
    throw error instanceof Error ? error : new Error(String(error));
  }
}
