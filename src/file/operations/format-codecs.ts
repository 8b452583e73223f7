// The readers and writers of the format table's rows: each reads and converts a whole file
// before the editor is touched, or converts before it writes, so a failed conversion writes nothing.
import {
  buildFoliraDoc,
  jsonToMarkdown,
  jsonToText,
  markdownToJson,
  parseFoliraDoc,
  readDocx,
  serializeFoliraDocInSlices,
  textToJson,
  writeDocx,
  type DocNode,
  type EditorLike,
  type ExistingMeta,
} from '../conversions';
import { boundDocumentTree, boundFoliraText, boundMarkdownText, boundPlainText } from '../conversions/bounds';
import type { ReadDocument } from './formats';
import { readDocxFile, readFoliraFile, readTextFile, writeDocxFile, writeFoliraFile, writeTextFile } from './host-commands';
import { imageDocument, readImageAsDataURL } from './image-document';
import { stripRtf } from './rtf';

/** A tree as the page may take it, with what was left out of it (`boundDocumentTree`). */
function bounded(content: DocNode): ReadDocument {
  const { doc, leftOut } = boundDocumentTree(content);
  return { content: doc, record: null, leftOut };
}

/** The text, once it is judged before anything is built of it. */
function judged(text: string, bound: (text: string) => void): string {
  bound(text);
  return text;
}

export async function readFolira(path: string): Promise<ReadDocument> {
  const record = parseFoliraDoc(judged(await readFoliraFile(path), boundFoliraText));
  return { ...bounded(record.doc), record };
}

export async function readWord(path: string): Promise<ReadDocument> {
  const { html, leftOut } = await readDocx(await readDocxFile(path));
  return { content: html, record: null, leftOut };
}

export const readMarkdown = async (path: string) => bounded(markdownToJson(judged(await readTextFile(path), boundMarkdownText)));
export const readPlainText = async (path: string) => bounded(textToJson(judged(await readTextFile(path), boundPlainText)));
export const readRtf = async (path: string) => bounded(textToJson(judged(stripRtf(await readTextFile(path)), boundPlainText)));
export const readImage = async (path: string) => bounded(imageDocument(await readImageAsDataURL(path), path));

export async function writeFolira(path: string, editor: EditorLike, existingMeta?: ExistingMeta): Promise<void> {
  await writeFoliraFile(path, await serializeFoliraDocInSlices(buildFoliraDoc(editor, existingMeta)));
}

export async function writeWord(path: string, editor: EditorLike): Promise<void> {
  await writeDocxFile(path, await writeDocx(editor));
}

export const writeMarkdown = (path: string, editor: EditorLike) => writeTextFile(path, jsonToMarkdown(editor.getJSON()));
export const writePlainText = (path: string, editor: EditorLike) => writeTextFile(path, jsonToText(editor.getJSON()));
