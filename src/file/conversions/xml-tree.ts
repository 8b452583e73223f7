// A part of a Word file as a tree of its elements, read in one pass over its text: each element by its
// whole name and its attributes, no text. Elements named almost alike (`w:abstractNum-x`) are others, and an
// element left open ends with the element around it, so no search runs ahead over the rest of the part.
import { tagEnd, tagNameAt } from './markup-tags';

export interface XmlElement {
  /** The name as written, prefix included: `w:lvl`. */
  name: string;
  attributes: ReadonlyMap<string, string>;
  children: XmlElement[];
}

const SLASH = 0x2f;
const BANG = 0x21;
const QUESTION = 0x3f;
const ATTRIBUTE = /([^\s"'<>/=]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g;

function attributesOf(text: string): Map<string, string> {
  const attributes = new Map<string, string>();
  for (const match of text.matchAll(ATTRIBUTE)) if (!attributes.has(match[1])) attributes.set(match[1], match[2] ?? match[3]);
  return attributes;
}

/** Skips what is no element: a comment, a CDATA section, a declaration; answers where reading goes on. */
function afterMarkup(xml: string, at: number): number {
  const skipTo = (close: string) => {
    const end = xml.indexOf(close, at);
    return end < 0 ? xml.length : end + close.length;
  };
  if (xml.startsWith('<!--', at)) return skipTo('-->');
  if (xml.startsWith('<![CDATA[', at)) return skipTo(']]>');
  const end = tagEnd(xml, at);
  return end < 0 ? xml.length : end + 1;
}

/** The elements of an XML text under a root of no name. */
export function readXmlTree(xml: string): XmlElement {
  const root: XmlElement = { name: '', attributes: new Map(), children: [] };
  const open: XmlElement[] = [root];
  // How many elements of each name are open, so that a stray end tag is told in constant time.
  const openByName = new Map<string, number>();
  let at = xml.indexOf('<');
  while (at >= 0) {
    const next = xml.charCodeAt(at + 1);
    if (next === BANG || next === QUESTION) {
      at = xml.indexOf('<', afterMarkup(xml, at));
      continue;
    }
    const end = tagEnd(xml, at);
    if (end < 0) break;
    const closing = next === SLASH;
    const name = tagNameAt(xml, closing ? at + 2 : at + 1);
    if (closing) {
      // Elements left open inside the one that ends, end with it; an end tag nothing opened is passed over.
      if ((openByName.get(name) ?? 0) > 0) {
        let element;
        do {
          element = open.pop()!;
          openByName.set(element.name, openByName.get(element.name)! - 1);
        } while (element.name !== name);
      }
    } else if (name !== '') {
      const selfClosing = xml.charCodeAt(end - 1) === SLASH;
      const element: XmlElement = { name, attributes: attributesOf(xml.slice(at + 1 + name.length, selfClosing ? end - 1 : end)), children: [] };
      open[open.length - 1].children.push(element);
      if (!selfClosing) {
        open.push(element);
        openByName.set(name, (openByName.get(name) ?? 0) + 1);
      }
    }
    at = xml.indexOf('<', end + 1);
  }
  return root;
}

/** The elements named `name` inside `element`, in document order; the walk does not go into one it yields. */
export function* elementsNamed(element: XmlElement, name: string): Generator<XmlElement> {
  const stack: { children: XmlElement[]; next: number }[] = [{ children: element.children, next: 0 }];
  while (stack.length > 0) {
    const frame = stack[stack.length - 1];
    if (frame.next === frame.children.length) {
      stack.pop();
      continue;
    }
    const child = frame.children[frame.next++];
    if (child.name === name) yield child;
    else if (child.children.length > 0) stack.push({ children: child.children, next: 0 });
  }
}

/** The `w:val` of the first element named `name` inside `element` that has one. */
export function firstValue(element: XmlElement, name: string): string | undefined {
  for (const found of elementsNamed(element, name)) {
    const value = found.attributes.get('w:val');
    if (value !== undefined) return value;
  }
  return undefined;
}
