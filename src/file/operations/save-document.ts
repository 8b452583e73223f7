import type { EditorLike, ExistingMeta, KeptAside } from '../conversions';
import { formatOfPath } from './formats';
import { getExtension } from './paths';

/**
 * Writes by the path's format; the writer converts first, so a failed conversion writes nothing.
 * `aside` is what the opened file held beside its document, which a save in that format writes back.
 */
export async function saveDocumentToPath(path: string, editor: EditorLike, existingMeta?: ExistingMeta, aside?: KeptAside): Promise<void> {
  const write = formatOfPath(path)?.write;
  if (!write) throw new Error(`Unsupported file extension for save: .${getExtension(path)}`);
  await write(path, editor, existingMeta, aside);
}
