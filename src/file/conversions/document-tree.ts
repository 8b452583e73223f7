import type { JSONContent } from '@tiptap/core';

/** One node of the editor's JSON document tree. */
export type DocNode = JSONContent;

/** One mark of a text or inline node. */
export type DocMark = NonNullable<DocNode['marks']>[number];

/** What saving needs of the editor handle; only `getJSON` is called. */
export interface EditorLike {
  getJSON(): DocNode;
  getHTML(): string;
  getText(): string;
}

export function childrenOf(node: DocNode | null | undefined): DocNode[] {
  return Array.isArray(node?.content) ? node.content : [];
}

export function marksOf(node: DocNode): DocMark[] {
  return Array.isArray(node.marks) ? node.marks : [];
}

/** A node's attribute, or undefined when the node has no such attribute. */
export function attrOf(node: DocNode, name: string): unknown {
  const attrs = node.attrs;
  return attrs && typeof attrs === 'object' ? (attrs as Record<string, unknown>)[name] : undefined;
}

/** Whether the node is HTML kept from a Markdown file, which the page shows as its source. */
export function isHtmlSource(node: DocNode): boolean {
  return node.type === 'htmlBlock' || node.type === 'htmlInline';
}

/** The source of HTML kept from a Markdown file, as it was written there. */
export function htmlSourceOf(node: DocNode): string {
  const html = attrOf(node, 'html');
  return typeof html === 'string' ? html : '';
}

/**
 * The text of a subtree: text nodes give their text, hard breaks a line feed, kept HTML its source,
 * nodes with content their children's texts; anything else nothing.
 */
export function extractText(node: DocNode): string {
  if (node.type === 'text') return typeof node.text === 'string' ? node.text : '';
  if (node.type === 'hardBreak') return '\n';
  if (isHtmlSource(node)) return htmlSourceOf(node);
  return childrenOf(node).map(extractText).join('');
}
