// The window lays a paragraph out again, whole, at every key typed into it: at some hundred thousand
// characters a key takes a tenth of a second, at millions seconds, and each control of the text's
// direction costs as much as hundreds of characters. A document is read with its longer paragraphs
// split into shorter ones of the same kind, every character kept, each cut at a blank where one is near.
import { Fragment, type Node as PMNode } from '@tiptap/pm/model';

/** What one paragraph may cost to lay out, in characters. */
export const MAX_PARAGRAPH_COST = 50_000;

/** What laying out a control of the text's direction costs, in characters (measured in the window). */
const DIRECTION_CONTROL_COST = 200;
/** The controls of direction: the Arabic letter mark, the marks, embeddings and overrides, the isolates. */
const isDirectionControl = (code: number) => code === 0x061c || code === 0x200e || code === 0x200f || (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
/** A cut looks this far back for a blank to cut at. */
const BLANK_SEARCH = 200;

const characterCost = (code: number) => (isDirectionControl(code) ? DIRECTION_CONTROL_COST : 1);

/** What laying out a text costs. */
export function textCost(text: string): number {
  let cost = 0;
  for (let at = 0; at < text.length; at++) cost += characterCost(text.charCodeAt(at));
  return cost;
}

/** What laying out a textblock costs: its text, and one character for each other inline node. */
function blockCost(block: PMNode): number {
  if (block.type.spec.code) return longestLineCost(block.textContent);
  let cost = 0;
  block.forEach((child) => (cost += child.isText ? textCost(child.text!) : 1));
  return cost;
}

/**
 * A block of code is judged by its longest line: cutting a long log or listing into blocks would change what
 * its file holds between its fences, while a line too long to lay out is still cut.
 */
function longestLineCost(text: string): number {
  let longest = 0;
  for (const line of text.split('\n')) longest = Math.max(longest, textCost(line));
  return longest;
}

/** Where a text that may still cost `room` is cut: at a blank near the limit, never inside a surrogate pair; at least one character in. */
function cutIn(text: string, room: number): number {
  let at = 0;
  let cost = 0;
  while (at < text.length) {
    const next = cost + characterCost(text.charCodeAt(at));
    if (next > room) break;
    cost = next;
    at++;
  }
  for (let back = at; back > 0 && back > at - BLANK_SEARCH; back--) {
    if (/\s/.test(text[back - 1])) return back;
  }
  const code = text.charCodeAt(at - 1);
  if (at > 1 && code >= 0xd800 && code <= 0xdbff) at--;
  return Math.max(at, 1);
}

/** The textblock as blocks of its kind that each cost at most the limit. */
function splitBlock(block: PMNode): PMNode[] {
  const pieces: PMNode[] = [];
  let content: PMNode[] = [];
  let cost = 0;
  const close = () => {
    if (content.length === 0) return;
    pieces.push(block.type.create(block.attrs, Fragment.fromArray(content), block.marks));
    content = [];
    cost = 0;
  };
  block.forEach((child) => {
    if (!child.isText) {
      if (cost + 1 > MAX_PARAGRAPH_COST) close();
      content.push(child);
      cost += 1;
      return;
    }
    let text = child.text!;
    let left = textCost(text);
    while (cost + left > MAX_PARAGRAPH_COST) {
      const cut = cutIn(text, MAX_PARAGRAPH_COST - cost);
      const piece = text.slice(0, cut);
      content.push(child.type.schema.text(piece, child.marks));
      close();
      left -= textCost(piece);
      text = text.slice(cut);
    }
    if (text !== '') {
      content.push(child.type.schema.text(text, child.marks));
      cost += left;
    }
  });
  close();
  return pieces;
}

/** The document with each textblock that costs more than the limit split; `split` tells how many were. */
export function splitLongParagraphs(doc: PMNode): { doc: PMNode; split: number } {
  let split = 0;
  const visit = (node: PMNode): PMNode => {
    if (node.isTextblock) return node;
    let changed = false;
    const children: PMNode[] = [];
    node.forEach((child) => {
      if (child.isTextblock && child.content.size > MAX_PARAGRAPH_COST / DIRECTION_CONTROL_COST && blockCost(child) > MAX_PARAGRAPH_COST) {
        const pieces = splitBlock(child);
        split += 1;
        changed = true;
        children.push(...pieces);
        return;
      }
      const visited = child.isLeaf ? child : visit(child);
      changed ||= visited !== child;
      children.push(visited);
    });
    return changed ? node.copy(Fragment.fromArray(children)) : node;
  };
  const result = visit(doc);
  return { doc: result, split };
}
