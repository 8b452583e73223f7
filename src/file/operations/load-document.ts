import {
  markdownToJson,
  parseFoliraDoc,
  readDocxToHTML,
  textToJson,
  type FoliraDoc,
} from '../conversions';
import { setContentDeferred } from './deferred-content';
import type { EditorContent, LoadableEditor } from './editor-shapes';
import { IMAGE_EXTENSIONS } from './file-types';
import { readDocxFile, readFoliraFile, readTextFile } from './host-commands';
import { imageDocument, readImageAsDataURL } from './image-document';
import { getExtension } from './paths';
import { stripRtf } from './rtf';

interface Loaded {
  content: EditorContent;
  record: FoliraDoc | null;
}

/** Reads and converts the file completely before the editor is touched. */
async function readForEditor(path: string): Promise<Loaded> {
  const ext = getExtension(path);
  switch (ext) {
    case 'folira': {
      const record = parseFoliraDoc(await readFoliraFile(path));
      return { content: record.doc, record };
    }
    case 'docx':
      return { content: await readDocxToHTML(Uint8Array.from(await readDocxFile(path))), record: null };
    case 'md':
    case 'markdown':
      return { content: markdownToJson(await readTextFile(path)), record: null };
    case 'txt':
      return { content: textToJson(await readTextFile(path)), record: null };
    case 'rtf':
      return { content: textToJson(stripRtf(await readTextFile(path))), record: null };
    default:
      if (IMAGE_EXTENSIONS.has(ext)) {
        return { content: imageDocument(await readImageAsDataURL(path), path), record: null };
      }
      throw new Error(`Unsupported file extension: .${ext}`);
  }
}

/**
 * Opens the file at `path` in the editor; answers the parsed record for the
 * own format and null for every other kind. A failure leaves the editor as it was.
 */
export async function loadDocumentFromPath(path: string, editor: LoadableEditor): Promise<FoliraDoc | null> {
  const { content, record } = await readForEditor(path);
  await setContentDeferred(editor, content);
  return record;
}
