/**
 * The print page box. A page rule accepts neither custom properties nor a unit
 * after a property's number, so it is rewritten as literal text from the three
 * print properties on the document element.
 */

const STYLE_ID = 'folira-print-page';

export interface PrintPageBox {
  paper: string;
  orientation: string;
  marginMm: string;
}

const DEFAULT_BOX: PrintPageBox = { paper: 'A4', orientation: 'portrait', marginMm: '20' };

export function printPageRuleText({ paper, orientation, marginMm }: PrintPageBox): string {
  return `@page { size: ${paper} ${orientation}; margin: ${marginMm}mm; }`;
}

/** The print properties as the document element holds them now; an absent one takes its default. */
export function readPrintPageBox(root: HTMLElement = document.documentElement): PrintPageBox {
  const style = getComputedStyle(root);
  const read = (name: string, fallback: string) => style.getPropertyValue(name).trim() || fallback;
  return {
    paper: read('--folira-print-paper', DEFAULT_BOX.paper),
    orientation: read('--folira-print-orientation', DEFAULT_BOX.orientation),
    marginMm: read('--folira-print-margin-mm', DEFAULT_BOX.marginMm),
  };
}

/** Puts `text` in the head's style element `id`, made on first use, in place of what it held. */
export function writeStyleElement(doc: Document, id: string, text: string): void {
  let style = doc.getElementById(id) as HTMLStyleElement | null;
  if (!style) {
    style = doc.createElement('style');
    style.id = id;
    doc.head.appendChild(style);
  }
  style.textContent = text;
}

/** Writes the page rule from the current print properties, replacing the previous one. */
export function writePrintPageRule(doc: Document = document): void {
  writeStyleElement(doc, STYLE_ID, printPageRuleText(readPrintPageBox(doc.documentElement)));
}

/** Rewrites the page rule before every print of the window; answers a function that stops it. */
export function keepPrintPageRuleInSync(win: Window = window): () => void {
  const rewrite = () => writePrintPageRule(win.document);
  win.addEventListener('beforeprint', rewrite);
  return () => win.removeEventListener('beforeprint', rewrite);
}
