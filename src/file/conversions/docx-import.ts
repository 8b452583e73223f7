import type { default as Mammoth } from 'mammoth';
import { bytesToBase64 } from './base64';
import { guardWordPackage, isPictureLeftOut } from './docx-package-guard';
import { dropCapTexts } from './docx-drop-caps';
import { KEPT_FORMATTING_STYLEMAP, keptFormatting } from './docx-kept-formatting';
import { PictureLeftOut, wordImportLeftOut, type ReaderMessage } from './docx-left-out';
import { boundDocumentHtml, noPictureLosses, PictureBudget, TooLargeToOpen, type PictureLoss, type PictureLosses } from './bounds';
import { mainPartName, readPackageParts } from './docx-parts';
import { picturePlaces, type PicturePlaceOf } from './docx-picture-places';
import { fitToTextWidth } from './docx-page';
import { sniffImageType } from './image-dimensions';
import { MAX_IMAGE_BYTES } from './image-limit';
import { addedLeftOut, type LeftOut } from './left-out';
import { explainReaderFailure, wordFileProblem } from './word-file-problems';

const HIGHLIGHT_COLOURS = [
  'yellow', 'green', 'cyan', 'magenta', 'red', 'blue',
  'darkBlue', 'darkCyan', 'darkGreen', 'darkMagenta', 'darkRed', 'darkYellow',
  'darkGray', 'lightGray', 'white', 'black',
];

/** Added ahead of the reader's own mapping: underline, and each Word highlight colour as a styled mark. */
export const DOCX_HIGHLIGHT_STYLEMAP: readonly string[] = [
  'u => u',
  ...HIGHLIGHT_COLOURS.map(
    (name) => `highlight[color='${name}'] => mark[style='background-color: ${name.toLowerCase()}']`,
  ),
];

type MammothModule = typeof Mammoth;

/** What the reader tells of a picture; its alt text is the description, or the title when that is blank. */
interface ReaderImage {
  contentType: string;
  altText?: string;
  readAsArrayBuffer(): Promise<Uint8Array | ArrayBuffer>;
}

/** What an import gives: the body's HTML, and what the file held that the HTML does not. */
export interface DocxImport {
  html: string;
  leftOut: LeftOut | null;
  /** Why the document is more than the window is made to hold, when it is. */
  overBudget?: string;
}

let mammothLoad: Promise<MammothModule> | undefined;

/** The reader library, fetched on the first import only. */
function loadMammoth(): Promise<MammothModule> {
  mammothLoad ??= import('mammoth').then((module) => (module as { default?: MammothModule }).default ?? (module as unknown as MammothModule));
  // A failed load is not cached, so a later import can try again.
  mammothLoad.catch(() => (mammothLoad = undefined));
  return mammothLoad;
}

/**
 * The type a picture draws as, told by its bytes: files often declare another ("image/jpg"), and a
 * picture of a type the window cannot draw (WMF, EMF, TIFF) would show as a broken box.
 */
function drawnType(bytes: Uint8Array): string | undefined {
  const kind = sniffImageType(bytes);
  return kind && `image/${kind}`;
}

/** Two decimals of a pixel keep a picture's size to a hundredth of a millimetre. */
const roundPixels = (value: number) => Math.round(value * 100) / 100;

/**
 * Each picture as a data URL, at the size the file gives it and its alt text. One the window cannot draw, or
 * beyond what the document's pictures may take at each place they appear, is left out; an object's preview is
 * counted with its object, not as a picture too.
 */
function pictureConverter(losses: PictureLosses, placeOf: PicturePlaceOf, budget: PictureBudget) {
  return async (image: ReaderImage): Promise<{ src: string } & Record<string, string>> => {
    const read = await image.readAsArrayBuffer();
    const data = read instanceof Uint8Array ? read : new Uint8Array(read);
    const place = placeOf(data);
    const leaveOut = (kind: PictureLoss) => {
      if (!place?.objectPreview) losses[kind] += 1;
      return new PictureLeftOut(kind);
    };
    if (isPictureLeftOut(data)) throw leaveOut('largePictures');
    const type = drawnType(data);
    if (!type) throw leaveOut('unshownPictures');
    const verdict = budget.take(data);
    if (verdict !== 'kept') throw leaveOut(verdict);
    // Encoded here: the platform's own Base64 is far faster than the reader's script encoder.
    const attributes: { src: string } & Record<string, string> = { src: `data:${type};base64,${bytesToBase64(data)}` };
    if (image.altText) attributes.alt = image.altText;
    if (place?.title) attributes.title = place.title;
    if (place?.size) {
      const size = fitToTextWidth(place.size);
      attributes['data-width'] = String(roundPixels(size.width));
      attributes['data-height'] = String(roundPixels(size.height));
    }
    return attributes;
  };
}

/**
 * Reads a .docx file. The package is checked and unpacked first, so a damaged
 * or hostile file fails with a plain message before the reader library runs;
 * pictures above the image limit are left out, the HTML is bounded as every document is before the
 * page reads it, and what the document lacks of the file is told.
 */
export async function readDocx(bytes: Uint8Array | ArrayBuffer | ArrayLike<number>): Promise<DocxImport> {
  const data = await guardWordPackage(toUint8Array(bytes), MAX_IMAGE_BYTES);
  const mammoth = await loadMammoth();
  const buffer = data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength) as ArrayBuffer;
  // The browser build reads `arrayBuffer`, the Node build `buffer`; both take the same bytes.
  const input = { arrayBuffer: buffer, buffer: data } as unknown as Parameters<MammothModule['convertToHtml']>[0];
  const parts = readPackageParts(data);
  const mainName = mainPartName(parts);
  const main = parts.text(mainName);
  const pictureLosses = noPictureLosses();
  const pictures = new PictureBudget();
  const kept = keptFormatting(dropCapTexts(main));
  let result;
  try {
    result = await mammoth.convertToHtml(input, {
      styleMap: [...DOCX_HIGHLIGHT_STYLEMAP, ...KEPT_FORMATTING_STYLEMAP],
      convertImage: mammoth.images.imgElement(pictureConverter(pictureLosses, picturePlaces(parts, mainName, main), pictures)),
      transformDocument: kept.mark,
      // An empty paragraph is a line of the document as much as any other.
      ignoreEmptyParagraphs: false,
      // A document must not make the reader fetch files it merely names.
      externalFileAccess: false,
    });
  } catch (error) {
    throw explainReaderFailure(error);
  }
  let page;
  try {
    page = boundDocumentHtml(kept.restore(result.value), { picturesJudged: pictures.taken });
  } catch (error) {
    throw error instanceof TooLargeToOpen ? wordFileProblem.tooLarge(error.reason) : error;
  }
  const leftOut = wordImportLeftOut(parts, mainName, main, page.html, result.messages as ReaderMessage[], pictureLosses);
  return { html: page.html, leftOut: addedLeftOut(leftOut, page.leftOut), ...(page.overBudget ? { overBudget: page.overBudget } : {}) };
}

/** The HTML of a .docx file's body. */
export async function readDocxToHTML(bytes: Uint8Array | ArrayBuffer | ArrayLike<number>): Promise<string> {
  return (await readDocx(bytes)).html;
}

function toUint8Array(bytes: Uint8Array | ArrayBuffer | ArrayLike<number>): Uint8Array {
  if (bytes instanceof Uint8Array) return bytes;
  if (bytes instanceof ArrayBuffer) return new Uint8Array(bytes);
  return Uint8Array.from(bytes);
}
