// A part of a Word file as a tree of its elements, read in one pass over its text: each element by its
// whole name and its attributes, no text. Elements named almost alike (`w:abstractNum-x`) are others, and an
// element left open ends with the element around it, so no search runs ahead over the rest of the part.
import { OpenElements, xmlTags } from './markup-tags';

export interface XmlElement {
  /** The name as written, prefix included: `w:lvl`. */
  name: string;
  attributes: ReadonlyMap<string, string>;
  children: XmlElement[];
}

const ATTRIBUTE = /([^\s"'<>/=]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g;

/** The attributes of a tag's text after its name, each by its whole name; the first of a name counts. */
export function attributesOf(text: string): Map<string, string> {
  const attributes = new Map<string, string>();
  for (const match of text.matchAll(ATTRIBUTE)) if (!attributes.has(match[1])) attributes.set(match[1], match[2] ?? match[3]);
  return attributes;
}

/** The elements of an XML text under a root of no name. */
export function readXmlTree(xml: string): XmlElement {
  const root: XmlElement = { name: '', attributes: new Map(), children: [] };
  const parents: XmlElement[] = [root];
  const open = new OpenElements<XmlElement>(() => parents.pop());
  for (const tag of xmlTags(xml)) {
    if (tag.closing) open.ended(tag.name);
    else if (tag.name !== '') {
      const element: XmlElement = { name: tag.name, attributes: attributesOf(xml.slice(tag.start + 1 + tag.name.length, tag.selfClosing ? tag.end - 1 : tag.end)), children: [] };
      parents[parents.length - 1].children.push(element);
      if (!tag.selfClosing) {
        parents.push(element);
        open.opened(tag.name, element);
      }
    }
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
