// Cuts a long HTML text between its top-level elements, so that it can be read a piece at a time.
// Meant for HTML a converter wrote (every tag closed, `<` in text and quotes in values escaped);
// anything it cannot follow for certain is left whole.
import { HTML_VOID_ELEMENTS, tagEnd, tagNameAt } from './markup-tags';

/** Elements whose text the browser reads raw, or that it closes by itself: no cut is sure around them. */
const UNFOLLOWED_ELEMENTS = new Set(['script', 'style', 'textarea', 'title', 'template', 'xmp', 'plaintext', 'noscript', 'iframe']);

const SLASH = 0x2f;

/**
 * The HTML in pieces of at least `pieceChars` characters each (the last may be shorter), every cut
 * between two top-level elements; null when the tags do not nest as written or hold something the
 * cut cannot follow (comments, raw-text elements).
 */
export function htmlPieces(html: string, pieceChars: number): string[] | null {
  const pieces: string[] = [];
  let depth = 0;
  let pieceStart = 0;
  let at = html.indexOf('<');
  while (at >= 0) {
    const end = tagEnd(html, at);
    if (end < 0) return null;
    const closing = html.charCodeAt(at + 1) === SLASH;
    const name = tagNameAt(html, closing ? at + 2 : at + 1).toLowerCase();
    if (!name || UNFOLLOWED_ELEMENTS.has(name)) return null;
    if (closing) depth -= 1;
    else if (!HTML_VOID_ELEMENTS.has(name) && html.charCodeAt(end - 1) !== SLASH) depth += 1;
    if (depth < 0) return null;
    if (depth === 0 && end + 1 - pieceStart >= pieceChars) {
      pieces.push(html.slice(pieceStart, end + 1));
      pieceStart = end + 1;
    }
    at = html.indexOf('<', end + 1);
  }
  if (depth !== 0) return null;
  if (pieceStart < html.length) pieces.push(html.slice(pieceStart));
  return pieces;
}
