import JSZip from 'jszip';
import { childElements, elements, parseXml } from './ooxml';

// Child order of the WordprocessingML elements that the export writes, as the
// schema's sequences give it; strict readers (Word among them) refuse other orders.
const SEQUENCES: Record<string, string[]> = {
  'w:pPr': ['pStyle', 'keepNext', 'keepLines', 'pageBreakBefore', 'framePr', 'widowControl', 'numPr', 'suppressLineNumbers', 'pBdr', 'shd', 'tabs', 'suppressAutoHyphens', 'kinsoku', 'wordWrap', 'overflowPunct', 'topLinePunct', 'autoSpaceDE', 'autoSpaceDN', 'bidi', 'adjustRightInd', 'snapToGrid', 'spacing', 'ind', 'contextualSpacing', 'mirrorIndents', 'suppressOverlap', 'jc', 'textDirection', 'textAlignment', 'textboxTightWrap', 'outlineLvl', 'divId', 'cnfStyle', 'rPr', 'sectPr', 'pPrChange'],
  'w:rPr': ['rStyle', 'rFonts', 'b', 'bCs', 'i', 'iCs', 'caps', 'smallCaps', 'strike', 'dstrike', 'outline', 'shadow', 'emboss', 'imprint', 'noProof', 'snapToGrid', 'vanish', 'webHidden', 'color', 'spacing', 'w', 'kern', 'position', 'sz', 'szCs', 'highlight', 'u', 'effect', 'bdr', 'shd', 'fitText', 'vertAlign', 'rtl', 'cs', 'em', 'lang', 'eastAsianLayout', 'specVanish', 'oMath'],
  'w:tblPr': ['tblStyle', 'tblpPr', 'tblOverlap', 'bidiVisual', 'tblStyleRowBandSize', 'tblStyleColBandSize', 'tblW', 'jc', 'tblCellSpacing', 'tblInd', 'tblBorders', 'shd', 'tblLayout', 'tblCellMar', 'tblLook'],
  'w:tcPr': ['cnfStyle', 'tcW', 'gridSpan', 'hMerge', 'vMerge', 'tcBorders', 'shd', 'noWrap', 'tcMar', 'textDirection', 'tcFitText', 'vAlign', 'hideMark'],
  'w:tblBorders': ['top', 'left', 'start', 'bottom', 'right', 'end', 'insideH', 'insideV'],
  'w:tcBorders': ['top', 'left', 'start', 'bottom', 'right', 'end', 'insideH', 'insideV', 'tl2br', 'tr2bl'],
  'w:lvl': ['start', 'numFmt', 'lvlRestart', 'pStyle', 'isLgl', 'suff', 'lvlText', 'lvlPicBulletId', 'legacy', 'lvlJc', 'pPr', 'rPr'],
  'w:numbering': ['numPicBullet', 'abstractNum', 'num', 'numIdMacAtCleanup'],
};

// Elements whose property child, when present, must come first.
const PROPERTIES_FIRST: Record<string, string> = { 'w:p': 'w:pPr', 'w:r': 'w:rPr', 'w:tr': 'w:trPr', 'w:tc': 'w:tcPr' };

function orderProblems(xml: Document, part: string): string[] {
  const problems: string[] = [];
  for (const [parent, sequence] of Object.entries(SEQUENCES)) {
    for (const element of elements(xml, parent)) {
      let last = -1;
      for (const child of childElements(element)) {
        const index = sequence.indexOf(child.localName);
        if (index < 0) problems.push(`${part}: unknown <${child.tagName}> in <${parent}>`);
        else if (index < last) problems.push(`${part}: <${child.tagName}> out of order in <${parent}>`);
        last = Math.max(last, index);
      }
    }
  }
  for (const [parent, first] of Object.entries(PROPERTIES_FIRST)) {
    for (const element of elements(xml, parent)) {
      const kids = childElements(element);
      const at = kids.findIndex((kid) => kid.tagName === first);
      if (at > 0) problems.push(`${part}: <${first}> is not the first child of <${parent}>`);
    }
  }
  return problems;
}

function bodyProblems(xml: Document): string[] {
  const problems: string[] = [];
  const [body] = elements(xml, 'w:body');
  if (!body) return ['word/document.xml: no <w:body>'];
  const kids = childElements(body);
  if (kids.at(-1)?.tagName !== 'w:sectPr') problems.push('word/document.xml: the body does not end with <w:sectPr>');
  for (const cell of elements(xml, 'w:tc')) {
    if (childElements(cell).at(-1)?.tagName !== 'w:p') problems.push('word/document.xml: a table cell does not end with a paragraph');
  }
  for (const table of elements(xml, 'w:tbl')) {
    const tags = childElements(table).map((kid) => kid.tagName);
    if (tags[0] !== 'w:tblPr' || tags[1] !== 'w:tblGrid' || tags.slice(2).some((tag) => tag !== 'w:tr')) {
      problems.push(`word/document.xml: a table's children are ${tags.join(', ')}`);
    }
  }
  for (const row of elements(xml, 'w:tr')) {
    if (!childElements(row).some((kid) => kid.tagName === 'w:tc')) problems.push('word/document.xml: a table row has no cell');
  }
  const ids = elements(xml, 'wp:docPr').map((el) => el.getAttribute('id'));
  if (new Set(ids).size !== ids.length) problems.push('word/document.xml: drawing ids (wp:docPr) repeat');
  return problems;
}

function resolvePart(source: string, target: string): string {
  if (target.startsWith('/')) return target.slice(1);
  const base = source.split('/').slice(0, -1);
  for (const piece of target.split('/')) {
    if (piece === '..') base.pop();
    else if (piece !== '.') base.push(piece);
  }
  return base.join('/');
}

/** The rule violations of a .docx package that a strict reader would refuse; empty when none. */
export async function ooxmlProblems(bytes: Uint8Array): Promise<string[]> {
  const zip = await JSZip.loadAsync(bytes);
  const parts = Object.keys(zip.files).filter((name) => !zip.files[name].dir);
  const problems: string[] = [];
  const read = (name: string) => zip.file(name)!.async('string');

  if (!parts.includes('[Content_Types].xml')) return ['[Content_Types].xml is missing'];
  const types = parseXml(await read('[Content_Types].xml'));
  const defaults = new Set(elements(types, 'Default').map((el) => el.getAttribute('Extension')!.toLowerCase()));
  const overrides = new Set(elements(types, 'Override').map((el) => el.getAttribute('PartName')!));
  for (const part of parts) {
    if (part === '[Content_Types].xml') continue;
    const ext = part.split('.').pop()!.toLowerCase();
    if (!overrides.has(`/${part}`) && !defaults.has(ext)) problems.push(`${part} has no content type`);
  }
  for (const name of overrides) if (!parts.includes(name.slice(1))) problems.push(`content type for missing part ${name}`);

  const relationships = new Map<string, Map<string, Element>>();
  for (const relsPart of parts.filter((name) => name.endsWith('.rels'))) {
    // The package's own relationships have no source part.
    const source = relsPart === '_rels/.rels' ? '' : relsPart.replace(/_rels\/([^/]+)\.rels$/, '$1');
    const byId = new Map<string, Element>();
    for (const rel of elements(parseXml(await read(relsPart)), 'Relationship')) {
      const id = rel.getAttribute('Id')!;
      if (byId.has(id)) problems.push(`${relsPart}: relationship id ${id} repeats`);
      byId.set(id, rel);
      if (rel.getAttribute('TargetMode') === 'External') continue;
      const target = resolvePart(source, rel.getAttribute('Target')!);
      if (!parts.includes(target)) problems.push(`${relsPart}: ${id} points to missing part ${target}`);
    }
    relationships.set(source, byId);
  }
  const officeDocument = [...(relationships.get('') ?? new Map<string, Element>()).values()].find((rel) =>
    rel.getAttribute('Type')!.endsWith('/officeDocument'),
  );
  if (officeDocument?.getAttribute('Target')?.replace(/^\//, '') !== 'word/document.xml') problems.push('_rels/.rels has no office document relationship to word/document.xml');

  for (const part of parts.filter((name) => name.startsWith('word/') && name.endsWith('.xml'))) {
    const xml = parseXml(await read(part));
    if (elements(xml, 'parsererror').length > 0) {
      problems.push(`${part} is not well-formed XML`);
      continue;
    }
    problems.push(...orderProblems(xml, part));
    const rels = relationships.get(part) ?? new Map<string, Element>();
    for (const el of elements(xml, '*')) {
      for (const attr of ['r:id', 'r:embed']) {
        const id = el.getAttribute(attr);
        if (id && !rels.has(id)) problems.push(`${part}: <${el.tagName} ${attr}="${id}"> has no relationship`);
      }
    }
    if (part === 'word/document.xml') problems.push(...bodyProblems(xml));
  }
  return problems;
}
