import type { DocMark, DocNode } from '../conversions/document-tree';

// Small builders for document trees in tests.
export const t = (text: string, ...marks: (string | DocMark)[]): DocNode => ({
  type: 'text',
  ...(marks.length ? { marks: marks.map((m) => (typeof m === 'string' ? { type: m } : m)) } : {}),
  text,
});
export const p = (...content: (DocNode | string)[]): DocNode => ({
  type: 'paragraph',
  ...(content.length ? { content: content.map((c) => (typeof c === 'string' ? t(c) : c)) } : {}),
});
export const h = (level: number, text: string): DocNode => ({ type: 'heading', attrs: { level }, content: [t(text)] });
export const li = (...content: DocNode[]): DocNode => ({ type: 'listItem', content });
export const ul = (...items: DocNode[]): DocNode => ({ type: 'bulletList', content: items });
export const ol = (...items: DocNode[]): DocNode => ({ type: 'orderedList', content: items });
export const quote = (...content: DocNode[]): DocNode => ({ type: 'blockquote', content });
export const br: DocNode = { type: 'hardBreak' };
export const hr: DocNode = { type: 'horizontalRule' };
export const pageBreak: DocNode = { type: 'pageBreak' };
export const image = (src: string, attrs: Record<string, unknown> = {}): DocNode => ({ type: 'image', attrs: { src, ...attrs } });
export const code = (text: string): DocNode => ({ type: 'codeBlock', content: [t(text)] });
export const htmlBlock = (html: string): DocNode => ({ type: 'htmlBlock', attrs: { html } });
export const htmlInline = (html: string, ...marks: string[]): DocNode => ({
  type: 'htmlInline',
  attrs: { html },
  ...(marks.length ? { marks: marks.map((type) => ({ type })) } : {}),
});
export const cell = (...content: DocNode[]): DocNode => ({ type: 'tableCell', content });
export const th = (...content: DocNode[]): DocNode => ({ type: 'tableHeader', content });
export const row = (...cells: DocNode[]): DocNode => ({ type: 'tableRow', content: cells });
export const table = (...rows: DocNode[]): DocNode => ({ type: 'table', content: rows });
export const doc = (...content: DocNode[]): DocNode => ({ type: 'doc', ...(content.length ? { content } : {}) });
export const link = (href: string | null): DocMark => ({ type: 'link', attrs: { href } });
/** A link written in Markdown as the bare address it is. */
export const bareLink = (href: string): DocMark => ({ type: 'link', attrs: { href, bare: true } });
