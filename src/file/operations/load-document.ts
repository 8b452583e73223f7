import type { FoliraDoc } from '../conversions';
import { addedLeftOut } from '../conversions/left-out';
import { setContentDeferred } from './deferred-content';
import type { LoadableEditor } from './editor-shapes';
import { formatOfPath, type ReadDocument } from './formats';
import { getExtension } from './paths';

/** What a load did beyond replacing the document, for the caller to tell the user. */
export type LoadReport = Omit<ReadDocument, 'content'>;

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
  const { content, ...report } = await format.read(path);
  const adjusted = await setContentDeferred(editor, content);
  const split = adjusted?.splitParagraphs ?? 0;
  return split > 0 ? { ...report, leftOut: addedLeftOut(report.leftOut, { splitParagraphs: split }) } : report;
}
