import type { Editor } from '@tiptap/core';
import type { Node as PMNode } from '@tiptap/pm/model';
import { TextSelection } from '@tiptap/pm/state';
import type { WrapMode } from '../../extensions';

function isEmptyDocument(doc: PMNode): boolean {
  if (doc.childCount === 0) return true;
  return doc.childCount === 1 && doc.firstChild!.type.name === 'paragraph' && doc.firstChild!.childCount === 0;
}

/**
 * Inserts an image at the start of the selection. In a paragraph the image ends the paragraph
 * and what followed it moves to a new one; elsewhere the library's standard insertion applies.
 */
export function insertImage(editor: Editor, src: string, alt?: string, wrap: WrapMode = 'inline'): void {
  const { state } = editor;
  const { selection, schema, doc } = state;
  const inParagraph = selection instanceof TextSelection && selection.$from.parent.type === schema.nodes.paragraph;

  if (!inParagraph || isEmptyDocument(doc)) {
    editor.commands.insertContent({ type: 'image', attrs: { src, alt: alt ?? null, wrap } });
    return;
  }

  const at = selection.from;
  const image = schema.nodes.image.create({ src, alt: alt ?? null, wrap });
  const tr = state.tr.insert(at, image);
  const afterImage = at + image.nodeSize;
  if (afterImage < tr.doc.resolve(afterImage).end()) {
    tr.split(afterImage, 1, [{ type: schema.nodes.paragraph, attrs: null }]);
  }
  tr.setSelection(TextSelection.create(tr.doc, afterImage)).scrollIntoView();
  editor.view.dispatch(tr);
}
