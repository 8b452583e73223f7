import type { Node as PMNode } from '@tiptap/pm/model';

/**
 * Plain text of the document: two line feeds before every block not at the very start, one for a hard break;
 * another leaf gives the text it stands for (HTML kept as source gives that source, a picture nothing).
 */
export function documentText(doc: PMNode): string {
  const parts: string[] = [];
  doc.descendants((node, pos) => {
    if (node.isBlock && pos > 0) parts.push('\n\n');
    if (node.type.name === 'hardBreak') parts.push('\n');
    else if (node.isLeaf) parts.push(node.textContent);
    return true;
  });
  return parts.join('');
}

/** True when the document holds no text and no leaf node such as an image or a page break. */
export function isDocumentEmpty(doc: PMNode): boolean {
  let found = false;
  doc.descendants((node) => {
    if (found) return false;
    if (node.isText || node.isLeaf) found = true;
    return !found;
  });
  return !found;
}
