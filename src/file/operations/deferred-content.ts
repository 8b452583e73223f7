import type { EditorContent, LoadableEditor } from './editor-shapes';

/**
 * Swaps the editor's whole document in a fresh task, after pending interface
 * updates; settles once the editor holds the content.
 */
export function setContentDeferred(editor: LoadableEditor, content: EditorContent): Promise<void> {
  return new Promise((resolve, reject) => {
    setTimeout(() => {
      try {
        editor.setContentAtomic(content);
        resolve();
      } catch (error) {
        console.error('[QIRO Folira] setContent failed in deferred task:', error);
        reject(error instanceof Error ? error : new Error(String(error)));
      }
    }, 0);
  });
}
