import MarkdownIt from 'markdown-it';
import type Token from 'markdown-it/lib/token.mjs';
import type { DocMark, DocNode } from './document-tree';

// CommonMark with GitHub's pipe tables and strike-through; HTML stays text, addresses stay as written.
const parser = new MarkdownIt('default', { html: false, linkify: false, typographer: false });
parser.normalizeLink = (url) => url;

/** Marks in the order the editor lists them on a node. */
const MARK_ORDER = ['link', 'bold', 'code', 'italic', 'strike'];

const INLINE_MARKS: Readonly<Record<string, string>> = { strong: 'bold', em: 'italic', s: 'strike' };

/** Markdown text as the editor's tree. */
export function markdownToJson(markdown: string): DocNode {
  const doc: DocNode = { type: 'doc', content: [] };
  const open: DocNode[] = [doc];
  const append = (node: DocNode) => (open[open.length - 1].content ??= []).push(node);
  for (const token of parser.parse(markdown, {})) {
    if (token.nesting === -1) {
      if (blockFor(token) !== undefined) open.pop();
      continue;
    }
    if (token.nesting === 1) {
      const block = blockFor(token);
      if (!block) continue;
      append(block.node);
      open.push(block.inner);
      continue;
    }
    const leaf = leafFor(token);
    if (Array.isArray(leaf)) leaf.forEach(append);
    else if (leaf) append(leaf);
  }
  return completed(doc);
}

/** The node an opening token starts and the node its content goes into; undefined for tokens that make none. */
function blockFor(token: Token): { node: DocNode; inner: DocNode } | undefined {
  const own = (node: DocNode) => ({ node, inner: node });
  switch (token.type.replace(/_(open|close)$/, '')) {
    case 'paragraph':
      return own({ type: 'paragraph' });
    case 'heading':
      return own({ type: 'heading', attrs: { level: Math.min(3, Number(token.tag.slice(1))) } });
    case 'blockquote':
      return own({ type: 'blockquote' });
    case 'bullet_list':
      return own({ type: 'bulletList' });
    case 'ordered_list': {
      const start = Number(token.attrGet('start') ?? 1);
      return own({ type: 'orderedList', ...(start === 1 ? {} : { attrs: { start } }) });
    }
    case 'list_item':
      return own({ type: 'listItem' });
    case 'table':
      return own({ type: 'table' });
    case 'tr':
      return own({ type: 'tableRow' });
    case 'th':
    case 'td': {
      const align = /text-align:(center|right)/.exec(token.attrGet('style') ?? '')?.[1];
      const paragraph: DocNode = { type: 'paragraph', ...(align ? { attrs: { textAlign: align } } : {}) };
      return { node: { type: token.tag === 'th' ? 'tableHeader' : 'tableCell', content: [paragraph] }, inner: paragraph };
    }
    default:
      return undefined;
  }
}

function leafFor(token: Token): DocNode | DocNode[] | null {
  switch (token.type) {
    case 'inline':
      return inlineNodes(token.children ?? []);
    case 'fence':
    case 'code_block': {
      const language = parser.utils.unescapeAll(token.info).trim().split(/\s+/)[0];
      const text = token.content.replace(/\n$/, '');
      return {
        type: 'codeBlock',
        ...(language ? { attrs: { language } } : {}),
        ...(text ? { content: [{ type: 'text', text }] } : {}),
      };
    }
    case 'hr':
      return { type: 'horizontalRule' };
    default:
      return null;
  }
}

/** Inline tokens as text nodes with marks, hard breaks and pictures; the lines of one paragraph join with a blank. */
function inlineNodes(tokens: Token[]): DocNode[] {
  const nodes: DocNode[] = [];
  let marks: DocMark[] = [];
  const addText = (text: string, extra: DocMark[] = []) => {
    if (text === '') return;
    const all = sortMarks([...marks, ...extra]);
    const last = nodes[nodes.length - 1];
    if (last?.type === 'text' && sameMarks(last.marks ?? [], all)) last.text += text;
    else nodes.push({ type: 'text', text, ...(all.length ? { marks: all } : {}) });
  };
  for (const token of tokens) {
    const kind = token.type.replace(/_(open|close)$/, '');
    if (token.type === 'text') addText(token.content);
    else if (token.type === 'softbreak') addText(' ');
    else if (token.type === 'hardbreak') nodes.push({ type: 'hardBreak' });
    else if (token.type === 'code_inline') addText(token.content, [{ type: 'code' }]);
    else if (token.type === 'image') nodes.push(imageNode(token, marks));
    else if (kind === 'link' || kind in INLINE_MARKS) {
      const type = kind === 'link' ? 'link' : INLINE_MARKS[kind];
      if (token.nesting === 1) marks = [...marks, type === 'link' ? linkMark(token) : { type }];
      else marks = marks.filter((mark) => mark.type !== type);
    }
  }
  return nodes;
}

function linkMark(token: Token): DocMark {
  const title = token.attrGet('title');
  return { type: 'link', attrs: { href: token.attrGet('href') ?? '', ...(title ? { title } : {}) } };
}

function imageNode(token: Token, marks: DocMark[]): DocNode {
  const title = token.attrGet('title');
  const alt = (token.children ?? []).map((child) => (child.type === 'softbreak' ? ' ' : child.content)).join('');
  return {
    type: 'image',
    attrs: { src: token.attrGet('src') ?? '', alt: alt || null, title: title || null },
    ...(marks.length ? { marks: sortMarks(marks) } : {}),
  };
}

function sortMarks(marks: DocMark[]): DocMark[] {
  return [...marks].sort((a, b) => MARK_ORDER.indexOf(a.type) - MARK_ORDER.indexOf(b.type));
}

function sameMarks(a: DocMark[], b: DocMark[]): boolean {
  return a.length === b.length && a.every((mark, i) => JSON.stringify(mark) === JSON.stringify(b[i]));
}

/** Fills what the editor requires: a paragraph first in each list item, a block in each quotation, one in the document. */
function completed(node: DocNode): DocNode {
  const content = node.content?.map(completed);
  if (node.type === 'listItem' && content?.[0]?.type !== 'paragraph') return { ...node, content: [{ type: 'paragraph' }, ...(content ?? [])] };
  if ((node.type === 'blockquote' || node.type === 'doc') && !content?.length) return { ...node, content: [{ type: 'paragraph' }] };
  if (node.type === 'table' && content && content.length > 1 && isEmptyHeaderRow(content[0])) return { ...node, content: content.slice(1) };
  if (!content) return node;
  if (content.length === 0) {
    const { content: _, ...rest } = node;
    return rest;
  }
  return { ...node, content };
}

/** The writer's stand-in for a table without a header row: Markdown tables always have one. */
function isEmptyHeaderRow(row: DocNode): boolean {
  return (row.content ?? []).every((cell) => cell.type === 'tableHeader' && (cell.content ?? []).every((block) => !block.content));
}
