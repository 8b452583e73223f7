import type { Editor } from '@tiptap/core';
import { remotePicturesOf } from '../extensions';
import { DOMParser as SchemaParser, type Node as PMNode, type Schema } from '@tiptap/pm/model';
import { EditorState } from '@tiptap/pm/state';
import type { EditorView } from '@tiptap/pm/view';
import { splitLongParagraphs } from './longParagraphs';
import type { ContentAdjustments, DocumentTree } from './types';

/**
 * A document's HTML is written by a converter, never laid out by hand: every blank in its text is the
 * document's own, a tab, a run of spaces or a space that ends a paragraph, and is kept as it stands.
 */
const DOCUMENT_HTML = { preserveWhitespace: true } as const;

/** Reads HTML text or a tree with the schema; throws the editing library's error on an unreadable tree. */
export function parseDocument(schema: Schema, content: DocumentTree | string): PMNode {
  if (typeof content === 'string') {
    const body = detachedBody();
    body.innerHTML = content;
    return SchemaParser.fromSchema(schema).parse(body, DOCUMENT_HTML);
  }
  return withinTopNode(schema, schema.nodeFromJSON(content));
}

/** The body of a detached document, to read HTML in: nothing in it runs or loads. */
const detachedBody = () => document.implementation.createHTMLDocument('').body;

/** A tree whose top is not a doc would leave an editor that cannot add blocks; give it a doc around it. */
function withinTopNode(schema: Schema, node: PMNode): PMNode {
  if (node.type === schema.topNodeType) return node;
  const block = node.isBlock ? node : schema.nodes.paragraph.create(null, node);
  return schema.topNodeType.create(null, block);
}

/**
 * Swaps in a fresh state holding the content: empty history, cursor at the start, no edit step reported.
 * Answers what the content was changed in to be edited at typing speed.
 */
export function setContentAtomic(editor: Editor, content: DocumentTree | string): ContentAdjustments {
  let doc: PMNode;
  try {
    doc = parseDocument(editor.schema, content);
  } catch (error) {
    console.error('[QIRO Folira] setContentAtomic parse failed:', error);
    throw error;
  }
  return swapDocument(editor, doc);
}

function swapDocument(editor: Editor, read: PMNode): ContentAdjustments {
  const { doc, split } = splitLongParagraphs(read);
  remotePicturesOf(editor).newDocument();
  const previous = editor.state;
  const state = EditorState.create({ schema: editor.schema, doc, plugins: editor.state.plugins });
  try {
    showOffDocument(editor.view, () => editor.view.updateState(state));
  } catch (error) {
    // A document the view cannot draw leaves the one it had, whole and editable.
    showOffDocument(editor.view, () => editor.view.updateState(previous));
    throw error;
  }
  return { splitParagraphs: split };
}

const nextTask = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** Reading goes on this long (ms) before the window is let draw: a frame's worth, fewer tasks in all. */
const SLICE_MS = 30;

/**
 * `setContentAtomic` for HTML cut between its top-level elements: the pieces are read a few at a time,
 * in tasks of their own, so the window keeps drawing while a long document is read; the swap is one
 * step as there.
 * Pieces that do not read as whole blocks are read again as one text.
 */
export async function setHtmlInSlices(editor: Editor, pieces: readonly string[]): Promise<ContentAdjustments> {
  const schema = editor.schema;
  const parser = SchemaParser.fromSchema(schema);
  const body = detachedBody();
  const blocks: PMNode[] = [];
  let whole = true;
  let sliceStart = performance.now();
  for (const piece of pieces) {
    body.innerHTML = piece;
    const slice = parser.parseSlice(body, DOCUMENT_HTML);
    body.textContent = '';
    slice.content.forEach((node) => {
      if (!node.isBlock) whole = false;
      blocks.push(node);
    });
    if (!whole) break;
    if (performance.now() - sliceStart >= SLICE_MS) {
      await nextTask();
      sliceStart = performance.now();
    }
  }
  let doc: PMNode | null = null;
  if (whole) {
    try {
      doc = schema.topNodeType.createAndFill(null, blocks);
      doc?.check();
    } catch {
      doc = null;
    }
  }
  return doc ? swapDocument(editor, doc) : setContentAtomic(editor, pieces.join(''));
}

/**
 * Runs the view's update with its editable element out of the page, then puts it back in its place:
 * the browser view then takes the new blocks in one insertion rather than one by one, which for a
 * long document is ten times faster. The keyboard focus, when the editor had it, comes back with it.
 */
function showOffDocument(view: EditorView, update: () => void): void {
  const dom = view.dom;
  if (!dom.isConnected || !dom.parentNode) {
    update();
    return;
  }
  const focused = view.hasFocus();
  const place = dom.ownerDocument.createComment('');
  dom.replaceWith(place);
  try {
    update();
  } finally {
    place.replaceWith(dom);
  }
  if (focused) view.focus();
}
