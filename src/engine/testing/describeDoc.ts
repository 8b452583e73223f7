import type { Node as PMNode } from '@tiptap/pm/model';
import type { FoliraEditor } from '../setup';

/** Top-level blocks as short labels ("p:abc", "h2:Ti", "pageBreak"), with "|" where an empty selection stands. */
export function describeDoc(editor: FoliraEditor): string[] {
  const { doc, selection } = editor.raw.state;
  const labels: string[] = [];
  doc.forEach((block: PMNode, offset: number) => {
    let text = '';
    block.descendants((node, pos) => {
      const at = offset + 1 + pos;
      if (selection.empty && selection.from === at && node.isInline) text += '|';
      if (node.isText) {
        const cut = selection.empty ? selection.from - at : -1;
        text += cut > 0 && cut < node.nodeSize ? `${node.text!.slice(0, cut)}|${node.text!.slice(cut)}` : node.text;
      } else if (node.type.name === 'image') text += '[img]';
      return true;
    });
    if (selection.empty && selection.from === offset + block.nodeSize - 1 && block.isTextblock) text += '|';
    const name = block.type.name === 'paragraph' ? 'p' : block.type.name === 'heading' ? `h${block.attrs.level}` : block.type.name;
    labels.push(block.isTextblock ? `${name}:${text}` : name);
  });
  return labels;
}

/** Puts a text cursor (or range) into the document by raw positions. */
export function select(editor: FoliraEditor, from: number, to = from): void {
  editor.raw.commands.setTextSelection({ from, to });
}
