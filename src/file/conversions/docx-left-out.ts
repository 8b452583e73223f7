// What a Word file holds that its import leaves out: read from the parts its package
// holds and from the reader library's own messages about what it skipped.
import type { PictureLoss, PictureLosses } from './bounds';
import { listNumberingLosses } from './docx-list-numbering';
import { relatedPartText, type PackageParts } from './docx-parts';
import { leftOutOrNull, type LeftOut } from './left-out';
import { forwardFinder, tagEnd, tagNameAt } from './markup-tags';

const SLASH = 0x2f;

/** One of the reader library's messages. */
export interface ReaderMessage {
  type: string;
  message: string;
  error?: unknown;
}

/** Thrown by the picture converter for a picture left out; the reader drops the picture and keeps the error. */
export class PictureLeftOut extends Error {
  constructor(readonly kind: PictureLoss) {
    super(`picture left out: ${kind}`);
  }
}

const UNRECOGNISED = 'An unrecognised element was ignored: ';
/** The reader names elements of namespaces it does not know by their full namespace, as for Office Math. */
const EQUATION_ELEMENT = /^(\{[^}]*\/math\}|m:)oMath(Para)?$/;
const FIELD_ELEMENT = 'w:fldSimple';
/** Counted among the objects from the package already. */
const OBJECT_ELEMENT = /^(\{[^}]*office:office\}|o:)OLEObject$/;
/** The reader's warnings for pictures it found but could not take. */
const LOST_PICTURE = /^(Could not find image file|A v:imagedata element without a relationship ID)/;

const count = (text: string, pattern: RegExp) => text.match(pattern)?.length ?? 0;

/** Text in a run: a w:t element with something other than blanks. */
const RUN_TEXT = /<w:t(?:\s[^>]*)?>[^<]*\S/;
/** Word writes each text box, chart or equation twice, the second time as a fallback for older readers. */
const FALLBACK_START = /<mc:Fallback(?=[\s/>])/g;
const FALLBACK_END = '</mc:Fallback>';

/** The part without its fallbacks; one left open runs to the end. */
function withoutFallbacks(xml: string): string {
  const pieces: string[] = [];
  let kept = 0;
  for (const match of xml.matchAll(FALLBACK_START)) {
    if (match.index < kept) continue;
    pieces.push(xml.slice(kept, match.index));
    const end = xml.indexOf(FALLBACK_END, match.index);
    kept = end < 0 ? xml.length : end + FALLBACK_END.length;
    if (end < 0) break;
  }
  pieces.push(xml.slice(kept));
  return pieces.join('');
}
/** Tracked changes around text: the reader keeps what was inserted or moved here and drops what was deleted or moved away. */
const TRACKED_INSERTION = /<w:(ins|moveTo)\b(?:[^>]*[^/>])?>/g;
const TRACKED_DELETION = /<w:(del|moveFrom)\b(?:[^>]*[^/>])?>/g;
/** A paragraph mark's tracked change stands in its run properties: an inserted mark splits a paragraph in two, a deleted one joins two. */
const MARK_INSERTED = /<w:(ins|moveTo)\b[^>]*\/>/;
const MARK_DELETED = /<w:(del|moveFrom)\b[^>]*\/>/;
/**
 * Form fields and controls the page has no place for: a legacy check box or drop-down field, an ActiveX
 * control (drawn as a picture of it), and a check box content control.
 */
const FORM_CONTROL = /<(w:checkBox|w:ddList|w:control|w14:checkbox)\b/g;

/** How many paragraph marks are tracked as inserted and as deleted: a paragraph's marks stand in the run properties of its properties. */
function trackedParagraphMarks(xml: string): { inserted: number; deleted: number } {
  const marks = { inserted: 0, deleted: 0 };
  for (let at = xml.indexOf('<w:pPr'); at >= 0; at = xml.indexOf('<w:pPr', at + 1)) {
    const end = xml.indexOf('>', at);
    if (end < 0) break;
    if (xml[end - 1] === '/' || !/[\s>]/.test(xml[at + 6])) continue;
    const close = xml.indexOf('</w:pPr>', end);
    if (close < 0) break;
    const runProperties = /<w:rPr\b[^>]*>([\s\S]*?)<\/w:rPr>/.exec(xml.slice(end + 1, close))?.[1] ?? '';
    if (MARK_INSERTED.test(runProperties)) marks.inserted += 1;
    if (MARK_DELETED.test(runProperties)) marks.deleted += 1;
    at = close;
  }
  return marks;
}

/**
 * What the package holds beyond what the reader takes: headers and footers, comments, notes, tracked
 * changes, list numbers, boxes, objects.
 */
function leftOutOfPackage(parts: PackageParts, mainName: string, main: string): { leftOut: LeftOut; holdsText: boolean; primary: string } {
  const primary = withoutFallbacks(main);
  const headersFooters = parts.names.filter((name) => {
    if (!/^word\/(header|footer)\d*\.xml$/i.test(name)) return false;
    const part = parts.text(name);
    return RUN_TEXT.test(part) || /<w:(drawing|pict)\b/.test(part);
  }).length;
  const paragraphMarks = trackedParagraphMarks(primary);
  return {
    holdsText: RUN_TEXT.test(main),
    primary,
    leftOut: {
      headersFooters,
      comments: count(parts.text('word/comments.xml'), /<w:comment\b/g),
      footnotes: count(primary, /<w:(footnote|endnote)Reference\b/g),
      trackedInsertions: count(primary, TRACKED_INSERTION) + paragraphMarks.inserted,
      trackedDeletions: count(primary, TRACKED_DELETION) + paragraphMarks.deleted,
      ...listNumberingLosses(primary, relatedPartText(parts, mainName, 'numbering'), relatedPartText(parts, mainName, 'styles')),
      textBoxes: count(primary, /<w:txbxContent\b/g),
      objects: count(primary, /<(c:chart|o:OLEObject|dgm:relIds)\b/g),
      formControls: count(primary, FORM_CONTROL),
    },
  };
}

/**
 * What the reader's messages tell it skipped. The reader keeps one copy of equal messages, so equations and
 * fields it skipped are counted in the main part (`primary`).
 */
function leftOutOfMessages(messages: readonly ReaderMessage[], main: string, primary: string): LeftOut {
  const leftOut: Required<Pick<LeftOut, 'equations' | 'fields' | 'skipped' | 'unshownPictures'>> = {
    equations: 0,
    fields: 0,
    skipped: 0,
    unshownPictures: 0,
  };
  for (const { type, message, error } of messages) {
    if (error instanceof PictureLeftOut) continue;
    if (type === 'error' || LOST_PICTURE.test(message)) leftOut.unshownPictures += 1;
    else if (message.startsWith(UNRECOGNISED)) {
      const element = message.slice(UNRECOGNISED.length);
      if (EQUATION_ELEMENT.test(element)) leftOut.equations += 1;
      else if (element === FIELD_ELEMENT) leftOut.fields += 1;
      else if (!OBJECT_ELEMENT.test(element)) leftOut.skipped += passagesWithWords(main, element);
    }
  }
  if (leftOut.equations > 0) leftOut.equations = Math.max(1, count(primary, /<m:oMath[\s>]/g));
  if (leftOut.fields > 0) leftOut.fields = Math.max(1, count(primary, /<w:fldSimple\b/g));
  return leftOut;
}

/** The prefix the part gives an element the reader names by its full namespace ("{uri}name"). */
function prefixedName(main: string, element: string): string {
  const qualified = /^\{([^}]*)\}(.+)$/.exec(element);
  if (!qualified) return element;
  const [, uri, name] = qualified;
  const prefix = [...main.matchAll(/\bxmlns:([\w.-]+)="([^"]*)"/g)].find(([, , declared]) => declared === uri)?.[1];
  return prefix ? `${prefix}:${name}` : name;
}

/**
 * How many of the elements the reader skipped held words: a shape's fill or lock, or a table row's
 * properties, skip no word. One the main part does not show (it stood in a note) counts once.
 */
function passagesWithWords(main: string, element: string): number {
  const name = prefixedName(main, element);
  const start = `<${name}`;
  const endOf = forwardFinder(main, `</${name}>`);
  let occurrences = 0;
  let withWords = 0;
  for (let at = main.indexOf(start); at >= 0; at = main.indexOf(start, at + start.length)) {
    if (tagNameAt(main, at + 1) !== name) continue;
    const tagClose = tagEnd(main, at);
    if (tagClose < 0) break;
    occurrences += 1;
    const attributes = main.slice(at + start.length, tagClose);
    const selfClosing = main.charCodeAt(tagClose - 1) === SLASH;
    const end = selfClosing ? -1 : endOf(tagClose);
    const inner = end < 0 ? '' : main.slice(tagClose + 1, end);
    if (RUN_TEXT.test(inner) || /\bstring="[^"]*\S/.test(attributes)) withWords += 1;
  }
  return occurrences === 0 ? 1 : withWords;
}

const holdsVisibleText = (html: string) => /\S/.test(html.replace(/<[^>]*>/g, ''));

/**
 * Everything a Word file held that its document does not, or null when nothing was left out:
 * `parts` are the file's unpacked package and `main` the text of its main part `mainName`, `html` and `messages` what the reader made of it.
 */
export function wordImportLeftOut(
  parts: PackageParts,
  mainName: string,
  main: string,
  html: string,
  messages: readonly ReaderMessage[],
  pictures: PictureLosses,
): LeftOut | null {
  const { leftOut, holdsText, primary } = leftOutOfPackage(parts, mainName, main);
  const fromMessages = leftOutOfMessages(messages, main, primary);
  return leftOutOrNull({
    text: holdsText && !holdsVisibleText(html) ? 1 : 0,
    ...leftOut,
    ...fromMessages,
    largePictures: pictures.largePictures,
    unshownPictures: (fromMessages.unshownPictures ?? 0) + pictures.unshownPictures,
  });
}
