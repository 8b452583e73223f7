import type { Editor } from '@tiptap/core';
import { isAllowedLinkAddress } from '../extensions';
import { focusedChain } from './focus';

/** Links the selection (or the whole link around the cursor); a refused address changes nothing. */
export function insertLink(editor: Editor, href: string): void {
  if (!isAllowedLinkAddress(href)) return;
  focusedChain(editor)
    .extendMarkRange('link')
    .setLink({ href, target: '_blank', rel: 'noopener noreferrer' })
    .run();
}

export function unsetLink(editor: Editor): void {
  focusedChain(editor).extendMarkRange('link').unsetLink().run();
}
