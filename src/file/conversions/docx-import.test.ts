import * as docx from 'docx';
import JSZip from 'jszip';
import { describe, expect, test } from 'vitest';
import { DOCX_HIGHLIGHT_STYLEMAP, readDocxToHTML } from './docx-import';
import { childrenOf, type DocNode } from './document-tree';
import { pngBytes } from '../testing/image-fixtures';
import { mountRealEditor } from '../testing/mount-editor';
import { wordVariant } from '../testing/word-corpus';

async function docxOf(...children: docx.Paragraph[]): Promise<Uint8Array> {
  const numbering = { config: [{ reference: 'steps', levels: [{ level: 0, format: docx.LevelFormat.DECIMAL, text: '%1.' }] }] };
  return docx.Packer.pack(new docx.Document({ numbering, sections: [{ children }] }), 'uint8array');
}

const run = (text: string, options: Omit<docx.IRunOptions, 'text'> = {}) => new docx.TextRun({ text, ...options });

test('the style map: underline first, then the sixteen Word highlight colours', () => {
  expect(DOCX_HIGHLIGHT_STYLEMAP).toHaveLength(17);
  expect(DOCX_HIGHLIGHT_STYLEMAP[0]).toBe('u => u');
  expect(DOCX_HIGHLIGHT_STYLEMAP[7]).toBe("highlight[color='darkBlue'] => mark[style='background-color: darkblue']");
  expect(DOCX_HIGHLIGHT_STYLEMAP[16]).toBe("highlight[color='black'] => mark[style='background-color: black']");
});

describe('readDocxToHTML', () => {
  test.each<[string, docx.Paragraph[], string]>([
    ['an underlined word', [new docx.Paragraph({ children: [run('plain '), run('under', { underline: {} })] })], '<p>plain <u>under</u></p>'],
    ['a yellow highlight', [new docx.Paragraph({ children: [run('hi', { highlight: 'yellow' })] })], '<p><mark style="background-color: yellow">hi</mark></p>'],
    ['a dark blue highlight', [new docx.Paragraph({ children: [run('hi', { highlight: 'darkBlue' })] })], '<p><mark style="background-color: darkblue">hi</mark></p>'],
    ['no highlight', [new docx.Paragraph({ children: [run('hi', { highlight: 'none' })] })], '<p>hi</p>'],
    [
      'a page break stands between the text before and after it',
      [new docx.Paragraph({ children: [run('before'), new docx.PageBreak(), run('after')] })],
      '<p>before</p><div data-page-break="true"></div><p>after</p>',
    ],
    ['a paragraph of a page break only', [new docx.Paragraph({ children: [new docx.PageBreak()] }), new docx.Paragraph({ children: [run('next')] })], '<div data-page-break="true"></div><p>next</p>'],
    [
      'centred, right-aligned and justified paragraphs and a centred heading keep their alignment; a left one needs none',
      [
        new docx.Paragraph({ alignment: docx.AlignmentType.CENTER, children: [run('c')] }),
        new docx.Paragraph({ alignment: docx.AlignmentType.RIGHT, children: [run('r')] }),
        new docx.Paragraph({ alignment: docx.AlignmentType.JUSTIFIED, children: [run('j')] }),
        new docx.Paragraph({ alignment: docx.AlignmentType.LEFT, children: [run('l')] }),
        new docx.Paragraph({ alignment: docx.AlignmentType.CENTER, heading: docx.HeadingLevel.HEADING_1, children: [run('h')] }),
      ],
      '<p style="text-align: center;">c</p><p style="text-align: right;">r</p><p style="text-align: justify;">j</p><p>l</p><h1 style="text-align: center;">h</h1>',
    ],
    [
      'a run keeps its font and size',
      [new docx.Paragraph({ children: [run('plain '), run('set', { font: 'Arial', size: 28, bold: true })] })],
      `<p>plain <strong><span style="font-family: 'Arial'; font-size: 14pt">set</span></strong></p>`,
    ],
    [
      'a document cannot write markup through the characters that mark what is kept',
      [new docx.Paragraph({ children: [run('a\uFDD00\uFDD1b\uFDD2\uFDD3c'), run('d\uFDD4', { font: 'Arial' })] })],
      `<p>a0bc<span style="font-family: 'Arial'">d</span></p>`,
    ],
    ['empty paragraphs only', [new docx.Paragraph({}), new docx.Paragraph({})], '<p></p><p></p>'],
    ['a Heading 4', [new docx.Paragraph({ heading: docx.HeadingLevel.HEADING_4, children: [run('Deep')] })], '<h4>Deep</h4>'],
  ])('%s', async (_, paragraphs, html) => {
    expect(await readDocxToHTML(await docxOf(...paragraphs))).toBe(html);
  });

  test('a picture arrives as a data URL with its description as alt text and its title, at the size the file draws it', async () => {
    const picture = new docx.ImageRun({ type: 'png', data: pngBytes(2, 3), transformation: { width: 200, height: 300 }, altText: { name: 'p', description: 'A tiny chart', title: 't' } });
    const html = await readDocxToHTML(await docxOf(new docx.Paragraph({ children: [picture] })));
    expect(html).toMatch(/^<p><img alt="A tiny chart" src="data:image\/png;base64,iVBORw0KGgo[A-Za-z0-9+/=]+" title="t" data-width="200" data-height="300" \/><\/p>$/);
  });

  test('one picture drawn at two sizes keeps each size, and a deleted use takes none', async () => {
    const R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
    const drawing = (cx: number, description: string) =>
      `<w:r><w:drawing><wp:inline><wp:extent cx="${cx}" cy="952500"/><wp:docPr id="1" name="p" descr="${description}"/><a:graphic>` +
      '<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:pic><pic:nvPicPr><pic:cNvPr id="1" name="p"/><pic:cNvPicPr/></pic:nvPicPr>' +
      '<pic:blipFill><a:blip r:embed="rId50"/></pic:blipFill><pic:spPr/></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>';
    const bytes = await wordVariant({
      body: `<w:p><w:del w:id="1" w:author="A">${drawing(9525 * 300, 'deleted')}</w:del>${drawing(9525 * 100, 'small')}</w:p><w:p>${drawing(9525 * 200, 'large')}</w:p>`,
      parts: { 'word/media/logo.png': pngBytes(2, 1) },
      relationships: `<Relationship Id="rId50" Type="${R}/image" Target="media/logo.png"/>`,
    });
    const html = await readDocxToHTML(bytes);
    expect([...html.matchAll(/alt="(\w+)"[^>]* data-width="([\d.]+)"/g)].map((match) => [match[1], Number(match[2])])).toEqual([
      ['small', 100],
      ['large', 200],
    ]);
  });

  test("a picture wider than the page keeps its proportions at the width of the page's text", async () => {
    const picture = new docx.ImageRun({ type: 'png', data: pngBytes(2, 1), transformation: { width: 1200, height: 600 } });
    const html = await readDocxToHTML(await docxOf(new docx.Paragraph({ children: [picture] })));
    expect(html).toMatch(/ data-width="601.73" data-height="300.87" /);
  });

  test.each([
    ['plain text', async () => new TextEncoder().encode('just some text'), /^This file is not a Word document \(\.docx\)\.$/],
    [
      'a zip without a main document part',
      () => new JSZip().file('hello.txt', 'x').generateAsync({ type: 'uint8array' }),
      /^This file is not a Word document \(\.docx\)\. \(Could not find main document part\. Are you sure this is a valid \.docx file\?\)$/,
    ],
  ])('%s fails saying it is no Word document, the library text after', async (_, makeBytes, message) => {
    await expect(readDocxToHTML(await makeBytes())).rejects.toThrow(message);
  });

  test('a plain array of numbers, as the bridge delivers bytes, is read', async () => {
    const bytes = await docxOf(new docx.Paragraph({ children: [run('bridge')] }));
    expect(await readDocxToHTML(Array.from(bytes))).toBe('<p>bridge</p>');
  });
});

describe('what the real editor keeps of the HTML', () => {
  const load = async (...paragraphs: docx.Paragraph[]) => {
    const editor = mountRealEditor();
    editor.setContentAtomic(await readDocxToHTML(await docxOf(...paragraphs)));
    return editor.getJSON();
  };
  const firstText = (tree: DocNode) => childrenOf(childrenOf(tree)[0])[0];

  test.each([
    ['yellow', 'yellow'],
    ['darkBlue', 'darkblue'],
  ] as const)('a %s highlight becomes a highlight of colour %s', async (word, color) => {
    const tree = await load(new docx.Paragraph({ children: [run('x', { highlight: word })] }));
    expect(firstText(tree).marks).toEqual([{ type: 'highlight', attrs: { color } }]);
  });

  test('a dark yellow highlight keeps the mark with an empty colour', async () => {
    const tree = await load(new docx.Paragraph({ children: [run('x', { highlight: 'darkYellow' })] }));
    const [mark] = firstText(tree).marks!;
    expect(mark.type).toBe('highlight');
    expect(mark.attrs?.color ?? '').toBe('');
  });

  test('alignment, page breaks, fonts and sizes, and a numbered item that is centred', async () => {
    const tree = await load(
      new docx.Paragraph({ alignment: docx.AlignmentType.CENTER, heading: docx.HeadingLevel.HEADING_2, children: [run('Title')] }),
      new docx.Paragraph({ alignment: docx.AlignmentType.RIGHT, children: [run('Signed '), run('Ann', { font: 'Times New Roman', size: 24 }), new docx.PageBreak()] }),
      new docx.Paragraph({ alignment: docx.AlignmentType.CENTER, numbering: { reference: 'steps', level: 0 }, children: [run('Step')] }),
    );
    const blocks = childrenOf(tree);
    expect(blocks.map((block) => [block.type, block.attrs?.textAlign])).toEqual([
      ['heading', 'center'],
      ['paragraph', 'right'],
      ['pageBreak', undefined],
      ['orderedList', undefined],
    ]);
    const signed = childrenOf(blocks[1])[1];
    expect(signed).toMatchObject({ text: 'Ann', marks: [{ type: 'textStyle', attrs: { fontSize: '12pt' } }] });
    expect(String(signed.marks?.[0].attrs?.fontFamily).replace(/["']/g, '')).toBe('Times New Roman');
    expect(childrenOf(childrenOf(blocks[3])[0])[0]).toMatchObject({ type: 'paragraph', attrs: { textAlign: 'center' } });
  });

  test('HTML written as text in a Word file stays text, even with the marks of kept HTML source', async () => {
    const written = ['<div data-html-block>&lt;b&gt;</div>', '<!-- note -->', '<span data-html-inline>x</span>'];
    const tree = await load(
      new docx.Paragraph({ children: [run(written[0])] }),
      new docx.Paragraph({ children: [run(written[1], { font: 'Courier New' })] }),
      new docx.Paragraph({ children: [run('a '), run(written[2], { font: 'Courier New' })] }),
    );
    expect(childrenOf(tree).map((block) => [block.type, childrenOf(block).map((node) => `${node.type}:${node.text ?? ''}`)])).toEqual([
      ['paragraph', [`text:${written[0]}`]],
      ['paragraph', [`text:${written[1]}`]],
      ['paragraph', ['text:a ', `text:${written[2]}`]],
    ]);
  });

  test('a picture keeps its size and alt text', async () => {
    const picture = new docx.ImageRun({ type: 'png', data: pngBytes(2, 3), transformation: { width: 250, height: 125 }, altText: { name: 'p', description: 'Harbour', title: '' } });
    const [image] = childrenOf(childrenOf(await load(new docx.Paragraph({ children: [picture] })))[0]);
    expect(image).toMatchObject({ type: 'image', attrs: { width: 250, height: 125, alt: 'Harbour' } });
  });

  test('a Heading 4 becomes a plain paragraph with its text; each empty paragraph stays', async () => {
    expect(childrenOf(await load(new docx.Paragraph({ heading: docx.HeadingLevel.HEADING_4, children: [run('Deep')] })))).toEqual([
      { type: 'paragraph', attrs: { textAlign: null }, content: [{ type: 'text', text: 'Deep' }] },
    ]);
    expect(childrenOf(await load(new docx.Paragraph({}), new docx.Paragraph({})))).toEqual([
      { type: 'paragraph', attrs: { textAlign: null } },
      { type: 'paragraph', attrs: { textAlign: null } },
    ]);
  });
});

describe('what the real editor keeps of a Word file written by hand', () => {
  const load = async (body: string) => {
    const editor = mountRealEditor();
    editor.setContentAtomic(await readDocxToHTML(await wordVariant({ body })));
    return editor.getJSON();
  };
  const paragraph = (content: string, properties = '') => `<w:p>${properties && `<w:pPr>${properties}</w:pPr>`}${content}</w:p>`;
  const wordRun = (text: string) => `<w:r><w:t xml:space="preserve">${text}</w:t></w:r>`;
  const TAB = '<w:r><w:tab/></w:r>';
  const textsOf = (tree: DocNode) => childrenOf(tree).map((block) => childrenOf(block).map((node) => node.text ?? '').join(''));

  test('tabs, a leading tab, runs of spaces, spaces at either end and empty paragraphs stay as written', async () => {
    const tree = await load(
      paragraph(wordRun('separated') + TAB + wordRun('by a tab')) +
        paragraph(TAB + wordRun('leading tab')) +
        paragraph(wordRun('"            "')) +
        paragraph('') +
        paragraph(wordRun('  both ends  ')) +
        paragraph(''),
    );
    expect(textsOf(tree)).toEqual(['separated\tby a tab', '\tleading tab', '"            "', '', '  both ends  ', '']);
  });

  test('a drop cap joins the paragraph it begins', async () => {
    const dropCap = '<w:framePr w:dropCap="drop" w:lines="3" w:wrap="around" w:vAnchor="text" w:hAnchor="text"/>';
    const tree = await load(paragraph(wordRun('D'), dropCap) + paragraph(wordRun('rop cap.')) + paragraph(wordRun('D')) + paragraph(wordRun('Next')));
    expect(textsOf(tree)).toEqual(['Drop cap.', 'D', 'Next']);
  });

  test('a centred table cell keeps its alignment', async () => {
    const tree = await load(`<w:tbl><w:tr><w:tc>${paragraph(wordRun('cell'), '<w:jc w:val="center"/>')}</w:tc></w:tr></w:tbl>`);
    const cell = childrenOf(childrenOf(childrenOf(tree)[0])[0])[0];
    expect(childrenOf(cell)[0]).toMatchObject({ type: 'paragraph', attrs: { textAlign: 'center' } });
  });

  test.each(['constructor', '__proto__', 'toString', 'hasOwnProperty', 'valueOf'])('an alignment named %s is no alignment and adds no text', async (value) => {
    const tree = await load(paragraph(wordRun('Text'), `<w:jc w:val="${value}"/>`) + paragraph(wordRun('Tail'), `<w:jc w:val="center"/>`));
    expect(childrenOf(tree)).toEqual([
      { type: 'paragraph', attrs: { textAlign: null }, content: [{ type: 'text', text: 'Text' }] },
      { type: 'paragraph', attrs: { textAlign: 'center' }, content: [{ type: 'text', text: 'Tail' }] },
    ]);
  });
});
