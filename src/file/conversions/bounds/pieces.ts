// What each node of the editor's tree is to the page, the one description every judge reads: the tree,
// the own format's text, HTML (each element by the node it becomes), Word XML, Markdown, text, a paste
// and a picture put in.
import type { PieceKind } from './limits';

/** The piece each node type of the editor's tree is; a node type not named here costs only its characters. */
export const NODE_PIECES: Readonly<Record<string, PieceKind>> = {
  paragraph: 'paragraphs',
  heading: 'paragraphs',
  codeBlock: 'paragraphs',
  htmlBlock: 'paragraphs',
  horizontalRule: 'paragraphs',
  pageBreak: 'paragraphs',
  text: 'runs',
  hardBreak: 'runs',
  htmlInline: 'runs',
  image: 'pictures',
  listItem: 'listItems',
  tableCell: 'cells',
  tableHeader: 'cells',
};

/** A link's text holds an element of its own besides its run. */
export const LINK_MARK = 'link';

/**
 * The node types HTML elements become, for the elements that make a node; a list item and a cell hold a
 * paragraph besides.
 */
export const ELEMENT_NODES: Readonly<Record<string, readonly string[]>> = {
  p: ['paragraph'],
  h1: ['heading'],
  h2: ['heading'],
  h3: ['heading'],
  h4: ['heading'],
  h5: ['heading'],
  h6: ['heading'],
  pre: ['codeBlock'],
  hr: ['horizontalRule'],
  dt: ['paragraph'],
  dd: ['paragraph'],
  li: ['listItem', 'paragraph'],
  br: ['hardBreak'],
  a: ['text'],
  img: ['image'],
};

/** The pieces a cell of a table's grid is, the paragraph the page puts in it included. */
export const GRID_CELL_NODES: readonly string[] = ['tableCell', 'paragraph'];

/** The node types the elements of Word's XML become, by local name. */
export const WORD_ELEMENT_NODES: Readonly<Record<string, string>> = {
  p: 'paragraph',
  r: 'text',
  hyperlink: 'text',
  tc: 'tableCell',
  numPr: 'listItem',
  drawing: 'image',
  pict: 'image',
};

/** The piece a node type is, or undefined when it is none. */
export const pieceOf = (nodeType: string | undefined): PieceKind | undefined => ownEntry(NODE_PIECES, nodeType);

/** The node types an HTML element becomes; none for an element that makes no node of its own. */
export const elementNodes = (name: string): readonly string[] => ownEntry(ELEMENT_NODES, name) ?? [];

/** The node type an element of Word's XML becomes, by local name, or undefined. */
export const wordElementNode = (name: string): string | undefined => ownEntry(WORD_ELEMENT_NODES, name);

/** A table's entry for a name read from a file, only among its own: "constructor" or "__proto__" finds nothing. */
export function ownEntry<T>(table: Readonly<Record<string, T>>, name: string | undefined): T | undefined {
  return name !== undefined && Object.hasOwn(table, name) ? table[name] : undefined;
}
