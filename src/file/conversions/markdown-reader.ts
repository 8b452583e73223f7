import MarkdownIt from 'markdown-it';
import type Token from 'markdown-it/lib/token.mjs';
import reference from 'markdown-it/lib/rules_block/reference.mjs';
import { DOCUMENT_LIMITS } from './bounds';
import type { DocMark, DocNode } from './document-tree';
import type { KeptAside } from './kept-aside';
import { leftOutOrNull, type LeftOut } from './left-out';
import { frontMatterOf } from './markdown-front-matter';

const ASTERISK = 0x2a;
const UNDERSCORE = 0x5f;
const TILDE = 0x7e;
/** The longest address read as a link whole. */
const ADDRESS_WINDOW = 4096;
/** The longest scheme looked for before a "://". */
const MAX_SCHEME_LENGTH = 5;
const isSchemeCharacter = (code: number) => (code >= 0x41 && code <= 0x5a) || (code >= 0x61 && code <= 0x7a);
const WORD = /[^\s]+/g;
/** Words the address finder is given: those that may hold an address of mail, or one starting www. */
const MAY_HOLD_ADDRESS = /@|www\./i;
/** The schemes whose addresses are links where they stand. */
const LINKED_SCHEMES: ReadonlySet<string> = new Set(['http', 'https', 'ftp']);
/** Signs that end a sentence rather than the address before them. */
const TRAILING_SIGNS = new Set(['?', '!', '.', ',', ':', '*', '_', '~', "'", '"', ';']);

/**
 * Where an address that goes on at `from` (after its "://") ends, as GitHub ends it: at a blank, a "<" or the end of a link's text,
 * without the signs that end a sentence or a closing parenthesis it did not open; undefined when no host follows.
 */
function addressEnd(src: string, from: number, max: number): number | undefined {
  let end = from;
  const last = Math.min(max, from + ADDRESS_WINDOW);
  while (end < last && !ADDRESS_STOP.test(src[end])) end++;
  let opened = 0;
  for (let at = from; at < end; at++) opened += src[at] === '(' ? 1 : src[at] === ')' ? -1 : 0;
  for (;;) {
    const sign = src[end - 1];
    if (TRAILING_SIGNS.has(sign)) end--;
    else if (sign === ')' && opened < 0) {
      end--;
      opened++;
    } else break;
  }
  return HOST.test(src.slice(from, end)) ? end : undefined;
}
const ADDRESS_STOP = /[\s<\]]/;
/** A host: a letter or digit first, then no sign that ends the address. */
const HOST = /^[\p{L}\p{N}]/u;
/** The longest run of one emphasis sign read as marks. */
const MAX_DELIMITER_RUN = 32;

// CommonMark with GitHub's pipe tables, strike-through and bare addresses as links; HTML is kept as
// its source, addresses stay as written.
const parser = new MarkdownIt('default', { html: true, linkify: true, typographer: false });
parser.normalizeLink = (url) => url;
parser.normalizeLinkText = (url) => url;
// Only addresses with a scheme or starting with www. are links, as GitHub has it.
parser.linkify.set({ fuzzyLink: false });
// Nesting deeper than the page shows reaches past its limit, so the document is refused, not cut.
(parser.options as { maxNesting: number }).maxNesting = DOCUMENT_LIMITS.blockDepth + 1;
// A run of more emphasis or strike-through signs than any writer nests is text: a run of a hundred
// thousand would nest as deep, at a token each.
parser.inline.ruler.before('strikethrough', 'long_delimiter_run', (state, silent) => {
  const marker = state.src.charCodeAt(state.pos);
  if (marker !== ASTERISK && marker !== UNDERSCORE && marker !== TILDE) return false;
  let end = state.pos + 1;
  while (end < state.posMax && state.src.charCodeAt(end) === marker) end++;
  if (end - state.pos <= MAX_DELIMITER_RUN) return false;
  if (!silent) state.pending += state.src.slice(state.pos, end);
  state.pos = end;
  return true;
});
// Bare addresses become links as GitHub makes them. Those with a scheme are found here, where their "://"
// stands, ahead of emphasis: the address finder's own patterns cost the browser view a tenth of a
// millisecond for each address, and minutes for megabytes of them. The finder is left the words that may
// hold an address of mail or one starting www.; each is handed to it alone.
parser.inline.ruler.at('linkify', (state, silent) => {
  const { pos, src } = state;
  if (!state.md.options.linkify || (state as typeof state & { linkLevel: number }).linkLevel > 0 || !src.startsWith('://', pos)) return false;
  let schemeStart = pos;
  const earliest = pos - Math.min(MAX_SCHEME_LENGTH, state.pending.length, pos);
  while (schemeStart > earliest && isSchemeCharacter(src.charCodeAt(schemeStart - 1))) schemeStart--;
  if (!LINKED_SCHEMES.has(src.slice(schemeStart, pos).toLowerCase())) return false;
  const end = addressEnd(src, pos + 3, state.posMax);
  if (end === undefined) return false;
  const url = src.slice(schemeStart, end);
  if (!state.md.validateLink(url)) return false;
  if (!silent) {
    state.pending = state.pending.slice(0, schemeStart - pos);
    const open = state.push('link_open', 'a', 1);
    open.attrs = [['href', url]];
    open.markup = 'linkify';
    open.info = 'auto';
    state.push('text', '', 0).content = url;
    const close = state.push('link_close', 'a', -1);
    close.markup = 'linkify';
    close.info = 'auto';
  }
  state.pos = end;
  return true;
});
const linkify = parser.linkify;
const testWhole = linkify.test.bind(linkify);
const matchWhole = linkify.match.bind(linkify);
const candidates = (text: string) => [...text.matchAll(WORD)].filter((word) => MAY_HOLD_ADDRESS.test(word[0]));
linkify.pretest = (text) => MAY_HOLD_ADDRESS.test(text);
linkify.test = (text) => candidates(text).some((word) => testWhole(word[0]));
linkify.match = (text) => {
  const found = candidates(text).flatMap((word) =>
    (matchWhole(word[0]) ?? []).map((link) => Object.assign(link, { index: link.index + word.index, lastIndex: link.lastIndex + word.index })),
  );
  return found.length > 0 ? found : null;
};
// A footnote ("[^1]: the note") is no link reference: it stays text where it is written.
parser.block.ruler.at('reference', (state, startLine, endLine, silent) => {
  const start = state.bMarks[startLine] + state.tShift[startLine];
  return !state.src.startsWith('[^', start) && reference(state, startLine, endLine, silent);
});

/** Marks in the order the editor lists them on a node. */
const MARK_ORDER = ['link', 'bold', 'code', 'italic', 'strike'];

const INLINE_MARKS: Readonly<Record<string, string>> = { strong: 'bold', em: 'italic', s: 'strike' };

/** The deepest heading the editor has; deeper ones are shown at this level. */
const DEEPEST_HEADING = 3;

/** A footnote's text as written, starting a line: its label in brackets after a caret, then a colon. */
const FOOTNOTE = /^ {0,3}\[\^[^\]\s]+\]:/gm;

/** A Markdown file as the editor holds it. */
export interface MarkdownFile {
  doc: DocNode;
  /** What the editor does not show but a save as Markdown writes back; null when nothing. */
  aside: KeptAside | null;
  /** What the editor cannot hold as the file has it; null when it holds everything. */
  leftOut: LeftOut | null;
}

/** Markdown text as the editor's tree. */
export function markdownToJson(markdown: string): DocNode {
  return readMarkdownFile(markdown).doc;
}

/** Markdown text as the editor's tree, its front matter kept aside, and what the tree cannot hold. */
export function readMarkdownFile(markdown: string): MarkdownFile {
  const frontMatter = frontMatterOf(markdown);
  const body = markdown.slice(frontMatter.length);
  const doc: DocNode = { type: 'doc', content: [] };
  const open: DocNode[] = [doc];
  const found = { deepHeadings: 0, markdownFootnotes: 0 };
  const append = (node: DocNode) => (open[open.length - 1].content ??= []).push(node);
  const tokens = parser.parse(body, {});
  tokens.forEach((token, index) => {
    if (token.nesting === -1) {
      if (blockFor(token) !== undefined) open.pop();
      return;
    }
    if (token.nesting === 1) {
      const block = blockFor(token);
      if (!block) return;
      if (token.type === 'heading_open' && headingLevel(token) > DEEPEST_HEADING) found.deepHeadings++;
      if (token.type === 'paragraph_open') {
        found.markdownFootnotes += (tokens[index + 1]?.content ?? '').match(FOOTNOTE)?.length ?? 0;
        if (!token.hidden) markLooseList(open);
      }
      append(block.node);
      open.push(block.inner);
      return;
    }
    const leaf = leafFor(token);
    if (Array.isArray(leaf)) leaf.forEach(append);
    else if (leaf) append(leaf);
  });
  return { doc: completed(doc), aside: frontMatter ? { frontMatter } : null, leftOut: leftOutOrNull(found) };
}

function headingLevel(token: Token): number {
  return Number(token.tag.slice(1));
}

/** A paragraph that stands apart in a list item, with blank lines around it, makes its list loose. */
function markLooseList(open: DocNode[]): void {
  const [list, item] = open.slice(-2);
  if (item?.type === 'listItem' && list) list.attrs = { ...list.attrs, loose: true };
}

/** The node an opening token starts and the node its content goes into; undefined for tokens that make none. */
function blockFor(token: Token): { node: DocNode; inner: DocNode } | undefined {
  const own = (node: DocNode) => ({ node, inner: node });
  switch (token.type.replace(/_(open|close)$/, '')) {
    case 'paragraph':
      return own({ type: 'paragraph' });
    case 'heading':
      return own({ type: 'heading', attrs: { level: Math.min(DEEPEST_HEADING, headingLevel(token)) } });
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
      const align = /text-align:(left|center|right)/.exec(token.attrGet('style') ?? '')?.[1];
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
    case 'html_block':
      return { type: 'htmlBlock', attrs: { html: token.content.replace(/[\r\n]+$/, '') } };
    case 'hr':
      return { type: 'horizontalRule' };
    default:
      return null;
  }
}

/**
 * Inline tokens as text nodes with marks, hard breaks, pictures and HTML; the lines of one paragraph join with a blank.
 * A mark nested in itself (bold in bold) is that mark once: each kind is counted open, not stacked.
 */
function inlineNodes(tokens: Token[]): DocNode[] {
  const nodes: DocNode[] = [];
  const open = new Map<string, { mark: DocMark; depth: number }>();
  let marks: DocMark[] = [];
  const addText = (text: string, extra: DocMark[] = []) => {
    if (text === '') return;
    const all = extra.length ? sortMarks([...marks, ...extra]) : marks;
    const last = nodes[nodes.length - 1];
    if (last?.type === 'text' && sameMarks(last.marks ?? [], all)) last.text += text;
    else nodes.push({ type: 'text', text, ...(all.length ? { marks: all } : {}) });
  };
  const withMarks = (node: DocNode): DocNode => (marks.length ? { ...node, marks } : node);
  for (const token of tokens) {
    const kind = token.type.replace(/_(open|close)$/, '');
    if (token.type === 'text') addText(token.content);
    else if (token.type === 'softbreak') addText(' ');
    else if (token.type === 'hardbreak') nodes.push({ type: 'hardBreak' });
    else if (token.type === 'code_inline') addText(token.content, [{ type: 'code' }]);
    else if (token.type === 'image') nodes.push(withMarks(imageNode(token)));
    else if (token.type === 'html_inline') nodes.push(withMarks({ type: 'htmlInline', attrs: { html: token.content } }));
    else if (kind === 'link' || kind in INLINE_MARKS) {
      const type = kind === 'link' ? 'link' : INLINE_MARKS[kind];
      const current = open.get(type);
      if (token.nesting === 1) {
        if (current) current.depth += 1;
        else open.set(type, { mark: type === 'link' ? linkMark(token) : { type }, depth: 1 });
      } else if (current && --current.depth === 0) open.delete(type);
      else continue;
      marks = sortMarks([...open.values()].map(({ mark }) => mark));
    }
  }
  return nodes;
}

/** A bare address in the text is marked so, and a save writes it bare again. */
function linkMark(token: Token): DocMark {
  const title = token.attrGet('title');
  const bare = token.markup === 'linkify';
  return { type: 'link', attrs: { href: token.attrGet('href') ?? '', ...(title ? { title } : {}), ...(bare ? { bare } : {}) } };
}

function imageNode(token: Token): DocNode {
  const title = token.attrGet('title');
  const alt = (token.children ?? []).map((child) => (child.type === 'softbreak' ? ' ' : child.content)).join('');
  return { type: 'image', attrs: { src: token.attrGet('src') ?? '', alt: alt || null, title: title || null } };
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
