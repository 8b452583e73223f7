import type { EditorLike, ExistingMeta } from '../conversions';
import { formatOfPath } from './formats';
import { getExtension } from './paths';

/** Writes by the path's format; the writer converts first, so a failed conversion writes nothing. */
export async function saveDocumentToPath(path: string, editor: EditorLike, existingMeta?: ExistingMeta): Promise<void> {
  const write = formatOfPath(path)?.write;
  if (!write) throw new Error(`Unsupported file extension for save: .${getExtension(path)}`);
  await write(path, editor, existingMeta);
}
