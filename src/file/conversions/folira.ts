import type { DocNode, EditorLike } from './document-tree';
import { checkFoliraTree, DamagedFoliraDocument } from './folira-tree';

/** The own format's extension with its dot, as the host's remembered folders are keyed (the other formats' are in the format table). */
export const FOLIRA_EXTENSION = '.folira';

export const FOLIRA_APP_NAME = `QIRO Folira ${__APP_VERSION__}`;

export interface FoliraMeta {
  createdAt: string;
  modifiedAt: string;
  app: string;
}

export interface FoliraDoc {
  v: number;
  doc: DocNode;
  meta: FoliraMeta;
}

export interface ExistingMeta {
  createdAt?: string | null;
}

export function buildFoliraDoc(
  editor: Pick<EditorLike, 'getJSON'>,
  existingMeta?: ExistingMeta,
): FoliraDoc {
  const doc = editor.getJSON();
  // One clock reading, so a first save has identical creation and modification times.
  const now = new Date().toISOString();
  const kept = existingMeta?.createdAt;
  const createdAt = kept !== undefined && kept !== null ? kept : now;
  return { v: 1, doc, meta: { createdAt, modifiedAt: now, app: FOLIRA_APP_NAME } };
}

/**
 * The file's text: two-space indentation, no final newline. JSON.stringify
 * escapes exactly the quotation mark, the backslash, control characters and
 * lone surrogates, and writes everything else as itself.
 */
export function serializeFoliraDoc(record: FoliraDoc): string {
  return JSON.stringify(record, null, 2);
}

/** How long the serialisation of a large document works before it lets the page paint and take input. */
const SLICE_BUDGET_MS = 20;
// Each block of the document stands three levels deep in the file: record, `doc`, `content`.
const BLOCK_LINE_START = '\n      ';
const BLOCKS_MARKER = '\u0000folira-blocks\u0000';

const nextTask = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/**
 * `serializeFoliraDoc`, written a slice of the document's top-level blocks at a time, handing
 * the page back between slices so a large document never freezes it. The text is the same.
 */
export async function serializeFoliraDocInSlices(record: FoliraDoc, budgetMs = SLICE_BUDGET_MS): Promise<string> {
  const blocks: unknown = record.doc?.content;
  if (!Array.isArray(blocks) || blocks.length === 0) return serializeFoliraDoc(record);
  // The file around the blocks, with one marker in their place; the `doc` members before `content` are its type only.
  const frame = serializeFoliraDoc({ ...record, doc: { ...record.doc, content: [BLOCKS_MARKER as unknown as DocNode] } });
  const marker = frame.indexOf(JSON.stringify(BLOCKS_MARKER));
  const parts = [frame.slice(0, marker)];
  let since = performance.now();
  for (let i = 0; i < blocks.length; i++) {
    // Inside strings a line feed is always escaped, so every one in the text starts a line.
    const text = JSON.stringify(blocks[i], null, 2) ?? 'null';
    parts.push(i === 0 ? '' : `,${BLOCK_LINE_START}`, text.replaceAll('\n', BLOCK_LINE_START));
    if (performance.now() - since >= budgetMs) {
      await nextTask();
      since = performance.now();
    }
  }
  parts.push(frame.slice(marker + JSON.stringify(BLOCKS_MARKER).length));
  return parts.join('');
}

/** The file's record, once its document is one the editor can take; a damaged file fails with a sentence that says so. */
export function parseFoliraDoc(text: string): FoliraDoc {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    throw new DamagedFoliraDocument('This file is damaged or is not a QIRO Folira document: its text cannot be read as one.');
  }
  const version = isObject(parsed) ? parsed.v : undefined;
  if (!isObject(parsed) || version !== 1) {
    throw new Error(`Unsupported .folira version: ${plainTextOf(version)}. This build reads v1 only.`);
  }
  if (!isObject(parsed.doc)) {
    throw new Error('Malformed .folira file: missing `doc` field.');
  }
  checkFoliraTree(parsed.doc);
  return parsed as unknown as FoliraDoc;
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

function plainTextOf(value: unknown): string {
  if (value === undefined) return 'undefined';
  if (typeof value === 'object' && value !== null) return JSON.stringify(value);
  return String(value);
}
