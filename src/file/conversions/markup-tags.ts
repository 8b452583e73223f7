// Reading the tags of HTML or XML text where they stand, without building a document of it:
// a walk over the text takes no memory of its own and cannot be made to hang the page.

/** HTML elements that never hold anything and have no end tag. */
export const HTML_VOID_ELEMENTS: ReadonlySet<string> = new Set(['area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta', 'source', 'track', 'wbr']);

const GREATER_THAN = 0x3e;
const DOUBLE_QUOTE = 0x22;
const SINGLE_QUOTE = 0x27;

/** Where the tag opened at `start` ends (its `>`), skipping quoted values; -1 when it does not end. */
export function tagEnd(text: string, start: number): number {
  for (let at = start + 1; at < text.length; at++) {
    const code = text.charCodeAt(at);
    if (code === GREATER_THAN) return at;
    if (code === DOUBLE_QUOTE || code === SINGLE_QUOTE) {
      at = text.indexOf(code === DOUBLE_QUOTE ? '"' : "'", at + 1);
      if (at < 0) return -1;
    }
  }
  return -1;
}

const NAME = /[a-zA-Z][a-zA-Z0-9._:-]*/y;

/** The element name that starts at `from`, as written; '' when none does. */
export function tagNameAt(text: string, from: number): string {
  NAME.lastIndex = from;
  return NAME.exec(text)?.[0] ?? '';
}

/** A name without its namespace prefix: `w:p` is `p`. */
export const localName = (name: string) => name.slice(name.indexOf(':') + 1);

export interface TagAttribute {
  name: string;
  value: string;
  /** Where the value stands in the text, quotes excluded; both -1 for an attribute without a value. */
  valueStart: number;
  valueEnd: number;
}

const ATTRIBUTE = /([^\s"'<>/=]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'=<>`]+)))?/y;
const SPACE_OR_SLASH = /[\s/]*/y;

/** The attributes of the tag that spans `start` (its `<`) to `end` (its `>`), each with where its value stands. */
export function tagAttributes(text: string, start: number, end: number, nameLength: number): TagAttribute[] {
  const attributes: TagAttribute[] = [];
  let at = start + 1 + nameLength;
  while (at < end) {
    SPACE_OR_SLASH.lastIndex = at;
    SPACE_OR_SLASH.exec(text);
    at = SPACE_OR_SLASH.lastIndex;
    if (at >= end) break;
    ATTRIBUTE.lastIndex = at;
    const match = ATTRIBUTE.exec(text);
    if (!match || ATTRIBUTE.lastIndex > end) break;
    const value = match[2] ?? match[3] ?? match[4];
    const valueEnd = value === undefined ? -1 : match[4] !== undefined ? ATTRIBUTE.lastIndex : ATTRIBUTE.lastIndex - 1;
    attributes.push({ name: match[1].toLowerCase(), value: value ?? '', valueStart: value === undefined ? -1 : valueEnd - value.length, valueEnd });
    at = ATTRIBUTE.lastIndex;
  }
  return attributes;
}

const NAMED_ENTITIES: ReadonlyMap<string, string> = new Map([
  ['amp', '&'],
  ['lt', '<'],
  ['gt', '>'],
  ['quot', '"'],
  ['apos', "'"],
  ['nbsp', '\u00a0'],
]);
const ENTITY = /&(#[0-9]+|#x[0-9a-f]+|[a-z]+);?/gi;

/** Character references in an attribute's value, read as the browser reads them (numbers and the common names). */
export function decodeEntities(value: string): string {
  if (!value.includes('&')) return value;
  return value.replace(ENTITY, (whole, body: string) => {
    if (body[0] !== '#') return NAMED_ENTITIES.get(body.toLowerCase()) ?? whole;
    const code = body[1] === 'x' || body[1] === 'X' ? parseInt(body.slice(2), 16) : parseInt(body.slice(1), 10);
    return code > 0 && code <= 0x10ffff ? String.fromCodePoint(code) : '\ufffd';
  });
}

/** The characters text stands for once its character references are read: `&lt;` is one. */
export const decodedLength = (text: string) => (text.includes('&') ? decodeEntities(text).length : text.length);

/**
 * Finds `needle` at or after each position asked, the positions never going back: a search that found it
 * answers again for every position up to where it stands, and one that did not for every position after,
 * so all the searches together read the text once.
 */
export function forwardFinder(text: string, needle: string): (from: number) => number {
  let searchedFrom = -1;
  let found = -1;
  return (from) => {
    if (searchedFrom >= 0 && from >= searchedFrom && (found < 0 || from <= found)) return found;
    searchedFrom = from;
    found = text.indexOf(needle, from);
    return found;
  };
}

/** A tag of XML text: its whole name, where it stands (its `<` and its `>`), and whether it ends an element or is one alone. */
export interface XmlTag {
  name: string;
  start: number;
  end: number;
  closing: boolean;
  selfClosing: boolean;
}

const BANG = 0x21;
const QUESTION = 0x3f;
const TAG_SLASH = 0x2f;

/**
 * The tags of XML text in order, in one pass: comments, character data and declarations are passed over, and
 * so is the text of an element named in `rawText` (a style sheet), up to its end tag.
 */
export function* xmlTags(text: string, rawText: ReadonlySet<string> = new Set()): Generator<XmlTag> {
  let at = text.indexOf('<');
  while (at >= 0) {
    const next = text.charCodeAt(at + 1);
    if (next === BANG || next === QUESTION) {
      const close = text.startsWith('<!--', at) ? '-->' : text.startsWith('<![CDATA[', at) ? ']]>' : '>';
      const end = close === '>' ? tagEnd(text, at) : text.indexOf(close, at + 2);
      if (end < 0) return;
      at = text.indexOf('<', end + close.length);
      continue;
    }
    const end = tagEnd(text, at);
    if (end < 0) return;
    const closing = next === TAG_SLASH;
    const tag: XmlTag = { name: tagNameAt(text, closing ? at + 2 : at + 1), start: at, end, closing, selfClosing: !closing && text.charCodeAt(end - 1) === TAG_SLASH };
    yield tag;
    at = text.indexOf('<', end + 1);
    if (!tag.closing && !tag.selfClosing && rawText.has(localName(tag.name))) at = text.indexOf('</', end + 1);
  }
}

/**
 * Follows which elements are open as the tags of `xmlTags` come: `opened` for each element that starts, `closed`
 * for each that ends, an element left open ending with the element around it; an end tag that nothing opened
 * is passed over. Each tag takes constant time, besides the elements it ends.
 */
export class OpenElements<T> {
  private readonly open: { name: string; value: T }[] = [];
  private readonly openByName = new Map<string, number>();

  constructor(private readonly closed: (value: T) => void) {}

  opened(name: string, value: T): void {
    this.open.push({ name, value });
    this.openByName.set(name, (this.openByName.get(name) ?? 0) + 1);
  }

  /** The element named `name` ends, with every element left open inside it. */
  ended(name: string): void {
    if ((this.openByName.get(name) ?? 0) === 0) return;
    let element;
    do element = this.pop();
    while (element.name !== name);
  }

  /** Every element still open ends. */
  endAll(): void {
    while (this.open.length > 0) this.pop();
  }

  private pop() {
    const element = this.open.pop()!;
    this.openByName.set(element.name, this.openByName.get(element.name)! - 1);
    this.closed(element.value);
    return element;
  }
}
