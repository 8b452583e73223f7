import { attrOf, childrenOf, extractText, marksOf, type DocMark, type DocNode } from './document-tree';
import { joinBlocks, splitLines } from './text-lines';
import { trimWhitespace } from './whitespace';

/** The editor tree as Markdown: one block per top-level node, blank lines between. */
export function jsonToMarkdown(doc: DocNode): string {
  return joinBlocks(childrenOf(doc).map(blockToMd));
}

function blockToMd(node: DocNode): string {
  switch (node.type) {
    case 'heading':
      return `${'#'.repeat(headingLevel(node))} ${inlineToMd(node)}`;
    case 'paragraph':
      return inlineToMd(node);
    case 'bulletList':
      return childrenOf(node).map((item) => listItemToMd(item, '- ')).join('\n');
    case 'orderedList':
      return childrenOf(node).map((item, i) => listItemToMd(item, `${i + 1}. `)).join('\n');
    case 'blockquote':
      return childrenOf(node)
        .map(blockToMd)
        .join('\n\n')
        .split('\n')
        .map((line) => `> ${line}`)
        .join('\n');
    case 'codeBlock':
      return `\`\`\`\n${extractText(node)}\n\`\`\``;
    case 'horizontalRule':
      return '---';
    case 'table':
      return tableToMd(node);
    default:
      return '';
  }
}

function headingLevel(node: DocNode): number {
  const level = attrOf(node, 'level');
  return typeof level === 'number' ? level : 1;
}

/**
 * The item's first child follows the marker; its further children (nested
 * lists, more paragraphs) follow on lines indented to the marker's width, so
 * their words are kept.
 */
function listItemToMd(item: DocNode, marker: string): string {
  const [first, ...rest] = childrenOf(item);
  const head = marker + (first ? inlineToMd(first) : '');
  if (rest.length === 0) return head;
  const indent = ' '.repeat(marker.length);
  const tail = rest
    .map(blockToMd)
    .join('\n')
    .split('\n')
    .map((line) => (line === '' ? line : indent + line))
    .join('\n');
  return `${head}\n${tail}`;
}

/** A pipe table; a row of header cells first, or an empty header row when the table has none. */
function tableToMd(table: DocNode): string {
  const rows = childrenOf(table).map((row) => childrenOf(row).map(cellToMd));
  const width = rows.reduce((widest, cells) => Math.max(widest, cells.length), 0);
  if (width === 0) return '';
  const pad = (cells: string[]) => [...cells, ...Array<string>(width - cells.length).fill('')];
  const line = (cells: string[]) => `| ${pad(cells).join(' | ')} |`;
  const firstIsHeader = childrenOf(childrenOf(table)[0]).every((cell) => cell.type === 'tableHeader');
  const header = firstIsHeader ? rows.shift()! : [];
  const rule = `| ${Array<string>(width).fill('---').join(' | ')} |`;
  return [line(header), rule, ...rows.map(line)].join('\n');
}

function cellToMd(cell: DocNode): string {
  return childrenOf(cell)
    .map((block) => (block.type === 'paragraph' || block.type === 'heading' ? inlineToMd(block) : extractText(block)))
    .join(' ')
    .replace(/\r?\n/g, ' ')
    .replace(/\|/g, '\\|');
}

function inlineToMd(node: DocNode): string {
  return childrenOf(node).map(inlineNodeToMd).join('');
}

function inlineNodeToMd(node: DocNode): string {
  if (node.type === 'hardBreak') return '\n';
  if (node.type !== 'text') return '';
  return marksOf(node).reduce(wrapInMark, typeof node.text === 'string' ? node.text : '');
}

function wrapInMark(text: string, mark: DocMark): string {
  switch (mark.type) {
    case 'bold':
      return `**${text}**`;
    case 'italic':
      return `*${text}*`;
    case 'code':
      return `\`${text}\``;
    case 'strike':
      return `~~${text}~~`;
    case 'link': {
      const href = mark.attrs?.href;
      return `[${text}](${typeof href === 'string' ? href : ''})`;
    }
    default:
      return text;
  }
}

const ORDERED_ITEM = /^[0-9]+\. /;

/** Line-based reading of the common Markdown blocks; inline markup stays literal text. */
export function markdownToJson(markdown: string): DocNode {
  const lines = splitLines(markdown);
  const blocks: DocNode[] = [];
  for (let i = 0; i < lines.length; i++) {
    const line = lines[i];
    if (isBlank(line)) continue;
    if (line.startsWith('### ')) blocks.push(heading(3, line.slice(4)));
    else if (line.startsWith('## ')) blocks.push(heading(2, line.slice(3)));
    else if (line.startsWith('# ')) blocks.push(heading(1, line.slice(2)));
    else if (line.startsWith('> ')) blocks.push({ type: 'blockquote', content: [paragraph(line.slice(2))] });
    else if (isBulletLine(line)) {
      const items: DocNode[] = [];
      for (; i < lines.length && isBulletLine(lines[i]); i++) items.push(listItem(lines[i].slice(2)));
      i--;
      blocks.push({ type: 'bulletList', content: items });
    } else if (ORDERED_ITEM.test(line)) {
      const items: DocNode[] = [];
      for (; i < lines.length && ORDERED_ITEM.test(lines[i]); i++) items.push(listItem(lines[i].replace(ORDERED_ITEM, '')));
      i--;
      blocks.push({ type: 'orderedList', content: items });
    } else if (line.startsWith('---')) blocks.push({ type: 'horizontalRule' });
    else blocks.push(paragraph(line));
  }
  return { type: 'doc', content: blocks.length > 0 ? blocks : [{ type: 'paragraph' }] };
}

function isBlank(line: string): boolean {
  return trimWhitespace(line) === '';
}

function isBulletLine(line: string): boolean {
  return line.startsWith('- ') || line.startsWith('* ');
}

function textContent(text: string): Pick<DocNode, 'content'> {
  return text === '' ? {} : { content: [{ type: 'text', text }] };
}

function paragraph(text: string): DocNode {
  return { type: 'paragraph', ...textContent(text) };
}

function heading(level: number, text: string): DocNode {
  return { type: 'heading', attrs: { level }, ...textContent(text) };
}

function listItem(text: string): DocNode {
  return { type: 'listItem', content: [paragraph(text)] };
}
