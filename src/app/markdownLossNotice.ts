import type { BasicDialogApi } from './dialogTypes';
import type { DocNode } from '../file/conversions/document-tree';
import { markdownLosses } from '../file/conversions/markdown-losses';
import { basenameOf, DOCUMENT_FORMATS, formatOfPath, spokenList } from '../file/operations';

/** Asks before a save to Markdown; answers whether to write. */
export type MarkdownLossCheck = (path: string, editor: { getJSON(): DocNode }) => Promise<boolean>;

/**
 * Before a document is written as Markdown, names what Markdown leaves out of it; once the user has
 * agreed for a file, later saves to it ask again only when something new would be left out.
 */
export function createMarkdownLossCheck(dialogs: BasicDialogApi): MarkdownLossCheck {
  const agreed = new Map<string, ReadonlySet<string>>();
  return async (path, editor) => {
    if (formatOfPath(path) !== DOCUMENT_FORMATS.markdown) return true;
    const losses = markdownLosses(editor.getJSON());
    const known = agreed.get(path);
    if (losses.every((name) => known?.has(name))) return true;
    const save = await dialogs.confirm({
      title: 'Saving as Markdown',
      message: `Markdown can't hold this document's ${spokenList(losses)}. ${basenameOf(path)} will be saved without them.`,
      okLabel: 'Save',
      cancelLabel: 'Cancel',
    });
    if (save) agreed.set(path, new Set([...(known ?? []), ...losses]));
    return save;
  };
}
