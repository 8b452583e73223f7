import type { FoliraDoc } from '../conversions';
import type { KeptAside } from '../conversions/kept-aside';
import type { LeftOut } from '../conversions/left-out';
import { setContentDeferred } from './deferred-content';
import type { LoadableEditor } from './editor-shapes';
import { formatOfPath } from './formats';
import { getExtension } from './paths';

/** What a load did beyond replacing the document, for the caller to tell the user. */
export interface LoadReport {
  /** The parsed record for the own format, null for every other kind. */
  record: FoliraDoc | null;
  /** What the file held that the document does not; null when nothing was left out. */
  leftOut: LeftOut | null;
  /** What the file held beside the document, for a save in its format to write back; absent when nothing. */
  aside?: KeptAside;
}

/**
 * Opens the file at `path` in the editor; answers the parsed record for the
 * own format and null for every other kind. A failure leaves the editor as it was.
 */
export async function loadDocumentFromPath(path: string, editor: LoadableEditor): Promise<FoliraDoc | null> {
  return (await loadDocumentWithReport(path, editor)).record;
}

/** `loadDocumentFromPath`, also telling what was left out of the file. */
export async function loadDocumentWithReport(path: string, editor: LoadableEditor): Promise<LoadReport> {
  const format = formatOfPath(path);
  if (!format) throw new Error(`Unsupported file extension: .${getExtension(path)}`);
  const { content, record, leftOut, aside } = await format.read(path);
  await setContentDeferred(editor, content);
  return { record, leftOut, ...(aside ? { aside } : {}) };
}
