import JSZip from 'jszip';

/** Every part of a .docx package, by name, as text (binary parts as their byte count). */
export async function unzipDocx(bytes: Uint8Array): Promise<Map<string, string>> {
  const zip = await JSZip.loadAsync(bytes);
  const parts = new Map<string, string>();
  for (const file of Object.values(zip.files)) {
    if (file.dir) continue;
    parts.set(file.name, /\.(xml|rels)$/.test(file.name) ? await file.async('string') : `${(await file.async('uint8array')).length} bytes`);
  }
  return parts;
}

export function parseXml(text: string): Document {
  return new DOMParser().parseFromString(text, 'application/xml');
}

export function elements(root: Document | Element, qualifiedName: string): Element[] {
  return Array.from(root.getElementsByTagName(qualifiedName));
}

export function childElements(element: Element): Element[] {
  return Array.from(element.children);
}

/** The body's block elements (paragraphs and tables), without the section properties. */
export function bodyBlocks(documentXml: string): Element[] {
  const body = elements(parseXml(documentXml), 'w:body')[0];
  return childElements(body).filter((el) => el.tagName !== 'w:sectPr');
}

/** A paragraph's visible text, with "\n" for each line break. */
export function paragraphText(paragraph: Element): string {
  return elements(paragraph, '*')
    .map((el) => (el.tagName === 'w:t' ? el.textContent ?? '' : el.tagName === 'w:br' ? '\n' : ''))
    .join('');
}

/** What a paragraph's runs are, in order: "text:<t>", "break", "picture:<cx>x<cy>". */
export function runSummary(paragraph: Element): string[] {
  const out: string[] = [];
  for (const el of elements(paragraph, '*')) {
    if (el.tagName === 'w:t') out.push(`text:${el.textContent}`);
    else if (el.tagName === 'w:br') out.push('break');
    else if (el.tagName === 'w:tab' && el.parentElement?.tagName === 'w:r') out.push('tab');
    else if (el.tagName === 'wp:extent') out.push(`picture:${el.getAttribute('cx')}x${el.getAttribute('cy')}`);
  }
  return out;
}
