import {
  buildFoliraDoc,
  jsonToMarkdown,
  jsonToText,
  serializeFoliraDocInSlices,
  writeDocx,
  type EditorLike,
  type ExistingMeta,
} from '../conversions';
import { writeDocxFile, writeFoliraFile, writeTextFile } from './host-commands';
import { getExtension } from './paths';

/** Converts first, then writes, so a failed conversion writes nothing. */
export async function saveDocumentToPath(
  path: string,
  editor: EditorLike,
  existingMeta?: ExistingMeta,
): Promise<void> {
  const ext = getExtension(path);
  switch (ext) {
    case 'folira':
      return writeFoliraFile(path, await serializeFoliraDocInSlices(buildFoliraDoc(editor, existingMeta)));
    case 'docx':
      return writeDocxFile(path, await writeDocx(editor));
    case 'md':
    case 'markdown':
      return writeTextFile(path, jsonToMarkdown(editor.getJSON()));
    case 'txt':
      return writeTextFile(path, jsonToText(editor.getJSON()));
    default:
      throw new Error(`Unsupported file extension for save: .${ext}`);
  }
}
