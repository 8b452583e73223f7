/// <reference types="node" />
// Other projects' Word files, read in place beside the repository, and variants of one of them made on the fly.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import JSZip from 'jszip';
import { sharedCorpus } from '../../../tests/fixtures/shared-corpora.mjs';

export const WORD_CORPUS = sharedCorpus('docx');

export const corpusFile = (name: string): Uint8Array => readFileSync(resolve(WORD_CORPUS, name));

const NAMESPACES = {
  a: 'http://schemas.openxmlformats.org/drawingml/2006/main',
  pic: 'http://schemas.openxmlformats.org/drawingml/2006/picture',
  c: 'http://schemas.openxmlformats.org/drawingml/2006/chart',
};

export interface WordVariant {
  /** The body's XML; the usual Word prefixes (w, r, m, o, v, wp, wps, mc, a, pic, c) are declared. */
  body: string;
  /** Further parts by name. */
  parts?: Record<string, string | Uint8Array>;
  /** Relationships of the main part, as XML elements. */
  relationships?: string;
  /** Content-type defaults, as XML elements. */
  contentTypes?: string;
}

/** A real Word file (mammoth's single paragraph) with its body and parts replaced. */
export async function wordVariant({ body, parts = {}, relationships = '', contentTypes = '' }: WordVariant): Promise<Uint8Array> {
  const zip = await JSZip.loadAsync(corpusFile('mammoth/single-paragraph.docx'));
  const main = await zip.file('word/document.xml')!.async('string');
  const declared = Object.entries(NAMESPACES).map(([prefix, uri]) => ` xmlns:${prefix}="${uri}"`).join('');
  zip.file(
    'word/document.xml',
    main.replace(/<w:document\b/, (start) => `${start}${declared}`).replace(/<w:body>[\s\S]*<\/w:body>/, `<w:body>${body}</w:body>`),
  );
  const rels = await zip.file('word/_rels/document.xml.rels')!.async('string');
  zip.file('word/_rels/document.xml.rels', rels.replace('</Relationships>', `${relationships}</Relationships>`));
  const types = await zip.file('[Content_Types].xml')!.async('string');
  zip.file('[Content_Types].xml', types.replace('</Types>', `${contentTypes}</Types>`));
  for (const [name, data] of Object.entries(parts)) zip.file(name, data);
  return zip.generateAsync({ type: 'uint8array', compression: 'DEFLATE' });
}
