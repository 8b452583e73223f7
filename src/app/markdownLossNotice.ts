import type { BasicDialogApi } from './dialogTypes';
import type { DocNode } from '../file/conversions/document-tree';
import type { KeptAside } from '../file/conversions/kept-aside';
import { markdownLosses } from '../file/conversions/markdown-losses';
import { basenameOf, DOCUMENT_FORMATS, formatOfPath, spokenList } from '../file/operations';

/** Asks before a save that leaves out what came from or goes to Markdown; answers whether to write. */
export type MarkdownLossCheck = (path: string, editor: { getJSON(): DocNode }, aside: KeptAside | null) => Promise<boolean>;

const FRONT_MATTER = 'front matter';

/**
 * Before a document is written as Markdown, names what Markdown leaves out of it; before a document
 * opened from Markdown is written in another format, names the front matter that format cannot hold.
 * Once the user has agreed for a file, later saves to it ask again only when something new would be left out.
 */
export function createMarkdownLossCheck(dialogs: BasicDialogApi): MarkdownLossCheck {
  const agreed = new Map<string, ReadonlySet<string>>();
  return async (path, editor, aside) => {
    const format = formatOfPath(path);
    const toMarkdown = format === DOCUMENT_FORMATS.markdown;
    const losses = toMarkdown ? markdownLosses(editor.getJSON()) : aside?.frontMatter ? [FRONT_MATTER] : [];
    const known = agreed.get(path);
    if (losses.every((name) => known?.has(name))) return true;
    const name = basenameOf(path);
    const save = await dialogs.confirm({
      title: `Saving as ${toMarkdown ? 'Markdown' : format?.label}`,
      message: toMarkdown
        ? `Markdown can't hold this document's ${spokenList(losses)}. ${name} will be saved without them.`
        : `${format?.label} can't hold the front matter this document's Markdown file starts with (the settings between its "---" lines). ${name} will be saved without it.`,
      okLabel: 'Save',
      cancelLabel: 'Cancel',
    });
    if (save) agreed.set(path, new Set([...(known ?? []), ...losses]));
    return save;
  };
}
