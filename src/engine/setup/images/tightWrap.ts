import type { EditorView } from '@tiptap/pm/view';
import type { WrapMode } from '../../extensions';

/** "tight" floats to the side of the page the image already sits on; a tie goes right. */
export function resolveTightWrap(view: EditorView, imagePos: number): WrapMode {
  const element = view.nodeDOM(imagePos);
  if (!(element instanceof Element)) return 'tight';
  const image = element.getBoundingClientRect();
  const page = view.dom.getBoundingClientRect();
  const imageCentre = image.left + image.width / 2;
  const pageCentre = page.left + page.width / 2;
  return imageCentre < pageCentre ? 'tight' : 'tight-right';
}
