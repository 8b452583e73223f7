import type { Editor } from '@tiptap/core';
import { DOMSerializer } from '@tiptap/pm/model';

/**
 * The document as HTML, its elements made in a document apart from the page: made in the page, a picture
 * naming a web address would be fetched as it is written out.
 */
export function documentHTML(editor: Editor): string {
  const apart = document.implementation.createHTMLDocument('');
  const container = apart.createElement('div');
  container.appendChild(DOMSerializer.fromSchema(editor.schema).serializeFragment(editor.state.doc.content, { document: apart }));
  return container.innerHTML;
}
