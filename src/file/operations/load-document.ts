import {
  markdownToJson,
  parseFoliraDoc,
  readDocx,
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
  picturesLeftOut?: number;
}

/** What a load did beyond replacing the document, for the caller to tell the user. */
export interface LoadReport {
  /** The parsed record for the own format, null for every other kind. */
  record: FoliraDoc | null;
  /** Pictures of a Word file left out for being larger than the image limit. */
  picturesLeftOut: number;
}

/** Reads and converts the file completely before the editor is touched. */
async function readForEditor(path: string): Promise<Loaded> {
  const ext = getExtension(path);
  switch (ext) {
    case 'folira': {
      const record = parseFoliraDoc(await readFoliraFile(path));
      return { content: record.doc, record };
    }
    case 'docx': {
      const { html, picturesLeftOut } = await readDocx(await readDocxFile(path));
      return { content: html, record: null, picturesLeftOut };
    }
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
  return (await loadDocumentWithReport(path, editor)).record;
}

/** `loadDocumentFromPath`, also telling what was left out of the file. */
export async function loadDocumentWithReport(path: string, editor: LoadableEditor): Promise<LoadReport> {
  const { content, record, picturesLeftOut = 0 } = await readForEditor(path);
  await setContentDeferred(editor, content);
  return { record, picturesLeftOut };
}
