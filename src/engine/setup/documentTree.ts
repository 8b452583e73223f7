import type { Node as PMNode } from '@tiptap/pm/model';
import type { DocumentTree } from './types';

/** The document as a tree that shares nothing with the editor's nodes, so callers may change it freely. */
export function documentTree(doc: PMNode): DocumentTree {
  return JSON.parse(JSON.stringify(doc.toJSON())) as DocumentTree;
}
