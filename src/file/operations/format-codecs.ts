// The readers and writers of the format table's rows: each reads and converts a whole file
// before the editor is touched, or converts before it writes, so a failed conversion writes nothing.
import {
  buildFoliraDoc,
  jsonToMarkdown,
  jsonToText,
  parseFoliraDoc,
  readDocx,
  readMarkdownFile,
  serializeFoliraDocInSlices,
  textToJson,
  writeDocx,
  type DocNode,
  type EditorLike,
  type ExistingMeta,
  type KeptAside,
} from '../conversions';
import { boundDocumentTree, boundFoliraText, boundMarkdownText, boundPlainText } from '../conversions/bounds';
import { addedLeftOut, leftOutOrNull, type LeftOut } from '../conversions/left-out';
import type { ReadDocument } from './formats';
import { decodeText, type DecodedText } from '../conversions/text-encoding';
import { readDocxFile, readFoliraFile, readTextDocumentFile, writeDocxFile, writeFoliraFile, writeTextFile } from './host-commands';
import { imageDocument, readImageAsDataURL } from './image-document';
import { readRtfText } from './rtf';

/** A tree as the page may take it, with what its reading (`leftOut`) and the bounding left out of it (`boundDocumentTree`). */
function bounded(content: DocNode, leftOut: LeftOut | null = null): ReadDocument {
  const page = boundDocumentTree(content);
  return { content: page.doc, record: null, leftOut: addedLeftOut(leftOut, page.leftOut), ...overBudget(page.overBudget) };
}

const overBudget = (reason: string | null) => (reason ? { overBudget: reason } : {});

/** The text, once it is judged before anything is built of it. */
function judged(text: string, bound: (text: string) => void): string {
  bound(text);
  return text;
}

export async function readFolira(path: string): Promise<ReadDocument> {
  const record = parseFoliraDoc(judged(await readFoliraFile(path), boundFoliraText));
  return { ...bounded(record.doc), record };
}

/** Folira keeps none of Word's page setup and styles: writing over any Word file loses them, besides what its import left out. */
export async function readWord(path: string): Promise<ReadDocument> {
  const { html, leftOut, overBudget: reason } = await readDocx(await readDocxFile(path));
  return { content: html, record: null, leftOut: { ...leftOut, wordLayout: 1 }, ...overBudget(reason ?? null) };
}

/** A text file's text, and its encoding where that is not UTF-8: a save writes UTF-8, so the encoding is told as left out. */
async function readTextDocument(path: string): Promise<DecodedText & { leftOut: LeftOut | null }> {
  const decoded = decodeText(await readTextDocumentFile(path));
  return { ...decoded, leftOut: decoded.encoding ? { [decoded.encoding]: 1 } : null };
}

export async function readMarkdown(path: string): Promise<ReadDocument> {
  const file = await readTextDocument(path);
  const { doc, aside, leftOut } = readMarkdownFile(judged(file.text, boundMarkdownText));
  return { ...bounded(doc, addedLeftOut(file.leftOut, leftOut)), ...(aside ? { aside } : {}) };
}

export async function readPlainText(path: string): Promise<ReadDocument> {
  const file = await readTextDocument(path);
  return bounded(textToJson(judged(file.text, boundPlainText)), file.leftOut);
}

/** Only an RTF file's text is read: the open says so, and what of the text is moved or left out. */
export async function readRtf(path: string): Promise<ReadDocument> {
  const { text, footnotes, hiddenPassages } = readRtfText(await readTextDocumentFile(path));
  return bounded(textToJson(judged(text, boundPlainText)), leftOutOrNull({ onlyText: 1, footnotes, hiddenText: hiddenPassages }));
}
/** The picture is judged as it is read: one the page cannot hold is refused there. */
export const readImage = async (path: string): Promise<ReadDocument> => ({
  content: imageDocument(await readImageAsDataURL(path), path),
  record: null,
  leftOut: null,
});

export async function writeFolira(path: string, editor: EditorLike, existingMeta?: ExistingMeta): Promise<void> {
  await writeFoliraFile(path, await serializeFoliraDocInSlices(buildFoliraDoc(editor, existingMeta)));
}

export async function writeWord(path: string, editor: EditorLike): Promise<void> {
  await writeDocxFile(path, await writeDocx(editor));
}

export const writeMarkdown = (path: string, editor: EditorLike, aside?: KeptAside | null) => writeTextFile(path, jsonToMarkdown(editor.getJSON(), aside));
export const writePlainText = (path: string, editor: EditorLike) => writeTextFile(path, jsonToText(editor.getJSON()));
