import type * as Docx from 'docx';

/** The writer library's builders, handed down the walk so nothing touches the library before it is loaded. */
export type DocxBuilders = Pick<
  typeof Docx,
  | 'Document'
  | 'Packer'
  | 'Paragraph'
  | 'TextRun'
  | 'Tab'
  | 'PageBreak'
  | 'HeadingLevel'
  | 'AlignmentType'
  | 'ExternalHyperlink'
  | 'ImageRun'
  | 'Table'
  | 'TableRow'
  | 'TableCell'
  | 'WidthType'
  | 'BorderStyle'
  | 'ShadingType'
  | 'UnderlineType'
  | 'LevelFormat'
>;

export type BlockItem = Docx.Paragraph | Docx.Table;
export type InlineItem = Docx.TextRun | Docx.ImageRun | Docx.ExternalHyperlink;

let docxLoad: Promise<DocxBuilders> | undefined;

/** The writer library, fetched on the first export only. */
export function loadDocxBuilders(): Promise<DocxBuilders> {
  docxLoad ??= import('docx');
  // A failed load is not cached, so a later export can try again.
  docxLoad.catch(() => (docxLoad = undefined));
  return docxLoad;
}
