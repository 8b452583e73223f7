import type { DocNode, EditorLike } from './document-tree';

export const FOLIRA_EXTENSION = '.folira';
export const DOCX_EXTENSION = '.docx';
export const MD_EXTENSION = '.md';
export const TXT_EXTENSION = '.txt';
export const RTF_EXTENSION = '.rtf';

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

export function parseFoliraDoc(text: string): FoliraDoc {
  const parsed: unknown = JSON.parse(text);
  const version = isObject(parsed) ? parsed.v : undefined;
  if (!isObject(parsed) || version !== 1) {
    throw new Error(`Unsupported .folira version: ${plainTextOf(version)}. This build reads v1 only.`);
  }
  if (!isObject(parsed.doc)) {
    throw new Error('Malformed .folira file: missing `doc` field.');
  }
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
