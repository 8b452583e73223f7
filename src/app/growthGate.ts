import type { DocumentTree, GrowthGate } from '../engine';
import { pastedLeftOutNotice } from '../file/conversions/left-out';
import type { BasicDialogApi } from './dialogTypes';

type Bounds = typeof import('../file/conversions/bounds');
type PageCounts = import('../file/conversions/bounds').PageCounts;

/**
 * Every way the document grows is judged as an opened document is, together with the document it joins, and
 * against what the window is made to hold, so that what the window holds reopens whole: refused with the reason
 * when the window cannot take it, taken without the pictures beyond the budget, each told in a message. The
 * bounding loads apart from the start script, long before the splash lets a paste reach the editor.
 */
export function createGrowthGate(dialogs: Pick<BasicDialogApi, 'alert'>): GrowthGate {
  let loaded: Bounds | null = null;
  void import('../file/conversions/bounds').then((bounds) => {
    loaded = bounds;
  });
  const tell = (title: string, message: string) => void dialogs.alert({ title, message, okLabel: 'OK' });
  /** Runs `judge` with the bounding; a refusal is told, in the words of `refusal`, and answers `refused`. */
  function judged<T>(refusal: { title: string; sentence: string }, judge: (bounds: Bounds) => T, refused: T): T {
    if (!loaded) {
      tell(refusal.title, 'Folira is still starting: try again in a moment.');
      return refused;
    }
    try {
      return judge(loaded);
    } catch (error) {
      if (!(error instanceof loaded.TooLargeToOpen)) throw error;
      tell(refusal.title, `${refusal.sentence}: ${error.reason}.`);
      return refused;
    }
  }
  /** Throws `TooLargeToOpen` when the document cannot take what these counts add. */
  function judgeWith(bounds: Bounds, document: () => DocumentTree, added: PageCounts): void {
    const reason = bounds.growthReason(bounds.treeCounts(document()), added);
    if (reason) throw new bounds.TooLargeToOpen(reason);
  }
  const PASTE = { title: 'Cannot paste', sentence: 'This content is too large to paste' };
  const ADD = { title: 'Cannot add this', sentence: 'The document cannot take this' };
  return {
    html: (html, document) =>
      judged<string | null>(
        PASTE,
        (bounds) => {
          const bounded = bounds.boundDocumentHtml(html);
          judgeWith(bounds, document, bounded.counts);
          if (bounded.leftOut) tell('Content left out', pastedLeftOutNotice(bounded.leftOut));
          return bounded.html;
        },
        null,
      ),
    text: (text, document) =>
      judged(
        PASTE,
        (bounds) => {
          judgeWith(bounds, document, bounds.pastedTextCounts(text));
          return true;
        },
        false,
      ),
    content: (added, document) =>
      judged(
        ADD,
        (bounds) => {
          judgeWith(bounds, document, bounds.treeCounts({ type: 'doc', content: added }));
          return true;
        },
        false,
      ),
  };
}
