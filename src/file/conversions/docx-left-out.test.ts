import { describe, expect, test } from 'vitest';
import { corpusFile, wordVariant, type WordVariant } from '../testing/word-corpus';
import { readDocx } from './docx-import';
import { leftOutOrNull, type LeftOut } from './left-out';
import { jpegBytes, pngBytes } from '../testing/image-fixtures';
import { iconOfPng, svgPicture } from '../../../tests/fixtures/pictures.mjs';

const paragraph = (text: string) => `<w:p><w:r><w:t>${text}</w:t></w:r></w:p>`;
const R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';

/** A picture of relationship `id` in a paragraph of its own. */
const picture = (id: string) =>
  `<w:p><w:r><w:drawing><wp:inline><wp:extent cx="9525" cy="9525"/><wp:docPr id="1" name="p" descr="logo"/><a:graphic>` +
  `<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic><pic:nvPicPr><pic:cNvPr id="1" name="p"/><pic:cNvPicPr/></pic:nvPicPr>` +
  `<pic:blipFill><a:blip r:embed="${id}"/></pic:blipFill><pic:spPr/></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>`;

const windowsMetafile: WordVariant = {
  body: paragraph('Our logo:') + picture('rId30'),
  parts: { 'word/media/image1.wmf': new Uint8Array([0xd7, 0xcd, 0xc6, 0x9a, 0, 0, 0, 0]) },
  relationships: `<Relationship Id="rId30" Type="${R}/image" Target="media/image1.wmf"/>`,
  contentTypes: '<Default Extension="wmf" ContentType="image/x-wmf"/>',
};

/** An embedded sheet drawn by its preview picture of relationship `id`, as Word writes one. */
const embeddedSheet = (id: string) =>
  `<w:p><w:r><w:object><v:shape id="s1" style="width:120pt;height:60pt"><v:imagedata r:id="${id}" o:title=""/></v:shape>` +
  '<o:OLEObject Type="Embed" ProgID="Excel.Sheet.12" ShapeID="s1" r:id="rId33"/></w:object></w:r></w:p>';

const pngPart = (id: string, name: string, bytes: Uint8Array): Pick<WordVariant, 'parts' | 'relationships'> => ({
  parts: { [`word/media/${name}`]: bytes },
  relationships: `<Relationship Id="${id}" Type="${R}/image" Target="media/${name}"/>`,
});

const numberingPart = (format: string) => ({
  'word/numbering.xml':
    '<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:start w:val="1"/>' +
    `<w:numFmt w:val="${format}"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num></w:numbering>`,
});
const listItem = (text: string) => `<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>${text}</w:t></w:r></w:p>`;

const chart =
  '<w:p><w:r><w:drawing><wp:inline><wp:extent cx="9525" cy="9525"/><wp:docPr id="2" name="c"/><a:graphic>' +
  '<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart r:id="rId31"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>';

describe('what a real Word file held that its document does not', () => {
  test.each<[string, LeftOut | null]>([
    ['python-docx/hdr-header-footer.docx', { headersFooters: 2 }],
    ['python-docx/having-images.docx', { headersFooters: 1 }],
    ['mammoth/comments.docx', { comments: 2 }],
    ['python-docx/comments-rich-para.docx', { comments: 4 }],
    ['mammoth/footnotes.docx', { footnotes: 2 }],
    ['mammoth/endnotes.docx', { footnotes: 2 }],
    ['mammoth/text-box.docx', { textBoxes: 1 }],
    // A chart, a diagram, and a picture linked to a file on its author's disk.
    ['python-docx/shp-inline-shape-access.docx', { objects: 2, unshownPictures: 1 }],
    ['mammoth/external-picture.docx', { unshownPictures: 1 }],
    // Empty header parts and the separator notes every file has are no loss.
    ['python-docx/doc-word-default-blank.docx', null],
    ['mammoth/tables.docx', null],
    ['mammoth/tiny-picture.docx', null],
  ])('%s', async (name, leftOut) => {
    expect((await readDocx(corpusFile(name))).leftOut).toEqual(leftOut);
  });
});

describe('what a Word file made on the fly held that its document does not', () => {
  test.each<[string, WordVariant, string, LeftOut]>([
    ['an equation', { body: paragraph('Before') + '<w:p><m:oMath><m:r><m:t>x=1</m:t></m:r></m:oMath></w:p>' }, '<p>Before</p><p></p>', { equations: 1 }],
    [
      'a displayed and an inline equation',
      { body: '<w:p><m:oMathPara><m:oMath><m:r><m:t>a</m:t></m:r></m:oMath></m:oMathPara></w:p><w:p><w:r><w:t>so </w:t></w:r><m:oMath><m:r><m:t>b</m:t></m:r></m:oMath></w:p>' },
      '<p></p><p>so </p>',
      { equations: 2 },
    ],
    [
      'two inline equations, which the reader reports once',
      { body: '<w:p><w:r><w:t>x </w:t></w:r><m:oMath><m:r><m:t>a</m:t></m:r></m:oMath><m:oMath><m:r><m:t>b</m:t></m:r></m:oMath></w:p>' },
      '<p>x </p>',
      { equations: 2 },
    ],
    [
      'two simple fields beside text',
      { body: '<w:p><w:r><w:t>On </w:t></w:r><w:fldSimple w:instr=" DATE "><w:r><w:t>1 May</w:t></w:r></w:fldSimple><w:fldSimple w:instr=" PAGE "><w:r><w:t>2</w:t></w:r></w:fldSimple></w:p>' },
      '<p>On </p>',
      { fields: 2 },
    ],
    [
      'a simple field, its result the only text',
      { body: '<w:p><w:fldSimple w:instr=" DATE "><w:r><w:t>1 May 2026</w:t></w:r></w:fldSimple></w:p>' },
      '<p></p>',
      { text: 1, fields: 1 },
    ],
    [
      'ruby text, the only text',
      { body: '<w:p><w:r><w:ruby><w:rubyPr/><w:rt><w:r><w:t>kan</w:t></w:r></w:rt><w:rubyBase><w:r><w:t>Kanji</w:t></w:r></w:rubyBase></w:ruby></w:r></w:p>' },
      '<p></p>',
      { text: 1, skipped: 1 },
    ],
    ['a chart', { body: paragraph('Figures') + chart }, '<p>Figures</p><p></p>', { objects: 1 }],
    [
      'an embedded object',
      { body: paragraph('Sheet') + '<w:p><w:r><w:object><o:OLEObject Type="Embed" ProgID="Excel.Sheet.12" r:id="rId32"/></w:object></w:r></w:p>' },
      '<p>Sheet</p><p></p>',
      { objects: 1 },
    ],
    ['a Windows metafile picture, left out rather than shown as a broken box', windowsMetafile, '<p>Our logo:</p><p></p>', { unshownPictures: 1 }],
    [
      'tracked changes, accepted as they stand',
      {
        body:
          '<w:p><w:r><w:t xml:space="preserve">Kept </w:t></w:r><w:ins w:id="1" w:author="Ann" w:date="2024-05-01T10:00:00Z"><w:r><w:t>added</w:t></w:r></w:ins>' +
          '<w:del w:id="2" w:author="Ann" w:date="2024-05-01T10:00:00Z"><w:r><w:delText>gone</w:delText></w:r></w:del></w:p>',
      },
      '<p>Kept added</p>',
      { trackedInsertions: 1, trackedDeletions: 1 },
    ],
    [
      'a paragraph mark tracked as inserted and one tracked as deleted: split and joined as if accepted',
      {
        body:
          '<w:p><w:pPr><w:rPr><w:ins w:id="1" w:author="Ann" w:date="2024-05-01T10:00:00Z"/></w:rPr></w:pPr><w:r><w:t>split</w:t></w:r></w:p>' +
          paragraph('Paragraph.') +
          '<w:p><w:pPr><w:pStyle w:val="Normal"/><w:rPr><w:del w:id="2" w:author="Ann" w:date="2024-05-01T10:00:00Z"/></w:rPr></w:pPr><w:r><w:t xml:space="preserve">joined </w:t></w:r></w:p>' +
          paragraph('here.'),
      },
      '<p>split</p><p>Paragraph.</p><p>joined here.</p>',
      { trackedInsertions: 1, trackedDeletions: 1 },
    ],
    [
      'a check box and a drop-down form field',
      {
        body:
          '<w:p><w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val="Check1"/><w:enabled/><w:checkBox><w:sizeAuto/><w:default w:val="1"/></w:checkBox></w:ffData></w:fldChar></w:r>' +
          '<w:r><w:instrText xml:space="preserve"> FORMCHECKBOX </w:instrText></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t xml:space="preserve"> Agree</w:t></w:r></w:p>' +
          '<w:p><w:r><w:t xml:space="preserve">Colour: </w:t></w:r><w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val="Colour"/><w:enabled/><w:ddList><w:listEntry w:val="Red"/><w:listEntry w:val="Blue"/></w:ddList></w:ffData></w:fldChar></w:r>' +
          '<w:r><w:instrText xml:space="preserve"> FORMDROPDOWN </w:instrText></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>',
      },
      '<p><input type="checkbox" checked="checked" /> Agree</p><p>Colour: </p>',
      { formControls: 2 },
    ],
    [
      'an ActiveX check box, drawn as a Windows metafile: one form control, not also a picture',
      {
        ...windowsMetafile,
        body:
          paragraph('Options') +
          '<w:p><w:r><w:object w:dxaOrig="225" w:dyaOrig="225"><v:shape id="_x0000_i1025" style="width:108pt;height:18pt"><v:imagedata r:id="rId30" o:title=""/></v:shape>' +
          '<w:control r:id="rId61" w:name="CheckBox1" w:shapeid="_x0000_i1025"/></w:object></w:r></w:p>',
      },
      '<p>Options</p><p></p>',
      { formControls: 1 },
    ],
    [
      'a list level Word has not, which makes no list',
      {
        body: '<w:p><w:pPr><w:numPr><w:ilvl w:val="4294967295"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>deep</w:t></w:r></w:p>',
        parts: {
          'word/numbering.xml':
            '<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="4294967295"><w:start w:val="1"/>' +
            '<w:numFmt w:val="lowerLetter"/></w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num></w:numbering>',
        },
        relationships: `<Relationship Id="rId40" Type="${R}/numbering" Target="numbering.xml"/>`,
      },
      '<p>deep</p>',
      {},
    ],
    [
      'a list numbered a, b',
      {
        body: listItem('first') + listItem('second'),
        parts: numberingPart('lowerLetter'),
        relationships: `<Relationship Id="rId40" Type="${R}/numbering" Target="numbering.xml"/>`,
      },
      '<ol><li>first</li><li>second</li></ol>',
      { listFormats: 1 },
    ],
    [
      "an embedded object whose preview can't be shown is one object, not also a picture",
      { ...windowsMetafile, body: paragraph('Sheet') + embeddedSheet('rId30') },
      '<p>Sheet</p><p></p>',
      { objects: 1 },
    ],
    [
      "a shape's fill and lock and a table row's properties hold no words that could be missing",
      {
        body:
          '<w:p><w:r><w:pict><v:rect style="width:10pt;height:10pt"><v:fill color2="black"/><o:lock v:ext="edit" aspectratio="t"/></v:rect></w:pict><w:t>Shaded</w:t></w:r></w:p>' +
          '<w:tbl><w:tr><w:tblPrEx><w:tblBorders><w:top w:val="single"/></w:tblBorders></w:tblPrEx><w:tc><w:p><w:r><w:t>Cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>',
      },
      '<p>Shaded</p><table><tr><td><p>Cell</p></td></tr></table>',
      {},
    ],
  ])('%s', async (_, variant, html, leftOut) => {
    expect(await readDocx(await wordVariant(variant))).toEqual({ html, leftOut: leftOutOrNull(leftOut) });
  });

  test("an embedded object's preview that can be drawn shows at the object's size, counted as the object only", async () => {
    const { html, leftOut } = await readDocx(await wordVariant({ body: embeddedSheet('rId34'), ...pngPart('rId34', 'preview.png', pngBytes(4, 2)) }));
    expect(html).toMatch(/^<p><img src="data:image\/png;base64,[^"]+" data-width="160" data-height="80" \/><\/p>$/);
    expect(leftOut).toEqual({ objects: 1 });
  });

  test.each<[string, string, string, Uint8Array, string | null]>([
    ['a JPEG declared image/jpg', 'photo.jpg', 'image/jpg', jpegBytes(3, 2), 'image/jpeg'],
    ['an SVG', 'drawing.svg', 'image/svg+xml', svgPicture('width="30" height="20"'), 'image/svg+xml'],
    ['an SVG declared image/png', 'drawing.png', 'image/png', svgPicture('viewBox="0 0 30 20"'), 'image/svg+xml'],
    ['an icon', 'mark.ico', 'image/x-icon', iconOfPng(16, 16), 'image/x-icon'],
    ['text declared image/svg+xml', 'note.svg', 'image/svg+xml', new TextEncoder().encode('<p>not a drawing</p>'), null],
  ])('%s is drawn as the type its bytes are, or left out when they are none the window draws', async (_, name, declared, bytes, drawnAs) => {
    const extension = name.slice(name.lastIndexOf('.') + 1);
    const variant = { body: picture('rId35'), ...pngPart('rId35', name, bytes), contentTypes: `<Default Extension="${extension}" ContentType="${declared}"/>` };
    const { html, leftOut } = await readDocx(await wordVariant(variant));
    if (drawnAs) {
      expect(html).toMatch(new RegExp(`^<p><img alt="logo" src="data:${drawnAs.replace('+', '\\+')};base64,[^"]+" data-width="1" data-height="1" /></p>$`));
      expect(leftOut).toBeNull();
    } else {
      expect(html).toBe('<p></p>');
      expect(leftOut).toEqual({ unshownPictures: 1 });
    }
  });

  test('an ordinary file leaves nothing out', async () => {
    expect(await readDocx(await wordVariant({ body: paragraph('Plain words') }))).toEqual({ html: '<p>Plain words</p>', leftOut: null });
  });
});
