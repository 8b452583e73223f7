// A drop cap: Word writes the large first letter of a paragraph as a paragraph of its own, framed
// (`w:framePr w:dropCap`), ahead of the paragraph it begins. The reader library knows nothing of frames,
// so the drop caps are found in the main part, and each is joined to its paragraph in the reader's document
// where a paragraph of exactly its text stands before another.
import { decodeEntities } from './markup-tags';
import type { ReaderElement } from './docx-kept-formatting';

const DROP_CAP = /<w:framePr\b[^>]*\bw:dropCap="(?:drop|margin)"/g;
const RUN_TEXT = /<w:t(?:\s[^>]*)?>([^<]*)<\/w:t>/g;

/** The paragraph of the main part that holds `at`: from its start tag to its end tag. */
function paragraphAround(xml: string, at: number): string {
  const start = Math.max(xml.lastIndexOf('<w:p>', at), xml.lastIndexOf('<w:p ', at));
  const end = xml.indexOf('</w:p>', at);
  return start < 0 || end < 0 ? '' : xml.slice(start, end);
}

/** The text of each drop cap of the main part, in order. */
export function dropCapTexts(mainXml: string): string[] {
  const texts: string[] = [];
  for (const match of mainXml.matchAll(DROP_CAP)) {
    const paragraph = paragraphAround(mainXml, match.index);
    const value = [...paragraph.matchAll(RUN_TEXT)].map(([, text]) => decodeEntities(text)).join('');
    if (value !== '') texts.push(value);
  }
  return texts;
}

/** The text an element shows, as the reader holds it. */
function textOf(element: ReaderElement): string {
  if (element.type === 'text') return typeof element.value === 'string' ? element.value : '';
  return (element.children ?? []).map(textOf).join('');
}

/** Joins each drop cap, in the order given, to the paragraph after it; elements are taken one list at a time, in document order. */
export type DropCapJoiner = (elements: readonly ReaderElement[]) => readonly ReaderElement[];

export function dropCapJoiner(dropCaps: readonly string[]): DropCapJoiner {
  let next = 0;
  return (elements) => {
    if (next >= dropCaps.length) return elements;
    const joined: ReaderElement[] = [];
    for (let index = 0; index < elements.length; index++) {
      const element = elements[index];
      const following = elements[index + 1];
      if (element.type === 'paragraph' && following?.type === 'paragraph' && next < dropCaps.length && textOf(element) === dropCaps[next]) {
        next += 1;
        joined.push({ ...following, children: [...(element.children ?? []), ...(following.children ?? [])] });
        index += 1;
      } else joined.push(element);
    }
    return joined;
  };
}
