import type { PasteGate } from '../engine';
import { pastedLeftOutNotice } from '../file/conversions/left-out';
import type { BasicDialogApi } from './dialogTypes';

type Bounds = typeof import('../file/conversions/bounds');

/**
 * A paste is bounded as an opened document is: refused with the reason when the page cannot hold it,
 * taken without the pictures beyond the document's budget, each told in a message. The bounding loads
 * apart from the start script, long before the splash lets a paste reach the editor.
 */
export function createPasteGate(dialogs: Pick<BasicDialogApi, 'alert'>): PasteGate {
  let loaded: Bounds | null = null;
  void import('../file/conversions/bounds').then((bounds) => {
    loaded = bounds;
  });
  const tell = (title: string, message: string) => void dialogs.alert({ title, message, okLabel: 'OK' });
  /** Runs `judge` with the bounding; a refusal is told and answers `refused`. */
  function judged<T>(judge: (bounds: Bounds) => T, refused: T): T {
    if (!loaded) {
      tell('Cannot paste', 'Folira is still starting: paste again in a moment.');
      return refused;
    }
    try {
      return judge(loaded);
    } catch (error) {
      if (!(error instanceof loaded.TooLargeToOpen)) throw error;
      tell('Cannot paste', `This content is too large to paste: ${error.reason}.`);
      return refused;
    }
  }
  return {
    html: (html) =>
      judged<string | null>((bounds) => {
        const bounded = bounds.boundDocumentHtml(html);
        if (bounded.leftOut) tell('Content left out', pastedLeftOutNotice(bounded.leftOut));
        return bounded.html;
      }, null),
    text: (text) =>
      judged((bounds) => {
        bounds.boundPlainText(text);
        return true;
      }, false),
  };
}
