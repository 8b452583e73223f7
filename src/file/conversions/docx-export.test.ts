import { describe, expect, test } from 'vitest';
import JSZip from 'jszip';
import { writeDocx } from './docx-export';
import type { DocNode } from './document-tree';
import { bodyBlocks, childElements, elements, paragraphText, parseXml, runSummary, unzipDocx } from '../testing/ooxml';
import { br, cell, code, doc, h, hr, htmlBlock, htmlInline, image, li, link, ol, p, pageBreak, row, t, table, th, ul } from '../testing/tree-builders';
import { jpegBytes, pngBytes, toDataUrl } from '../testing/image-fixtures';

const PNG_2x3 = toDataUrl('image/png', pngBytes(2, 3));
const EMU = 9525;
const picture = (w: number, h: number) => `picture:${w * EMU}x${h * EMU}`;

async function exportParts(tree: DocNode) {
  return unzipDocx(await writeDocx({ getJSON: () => tree }));
}

async function exportBody(tree: DocNode): Promise<Element[]> {
  return bodyBlocks((await exportParts(tree)).get('word/document.xml')!);
}

const paragraphProp = (p: Element, name: string) => elements(p, name)[0];

describe('paragraphs and pictures', () => {
  test.each<[string, DocNode, string[][]]>([
    ['text, picture, text: one paragraph', doc(p('a', image(PNG_2x3), 'b')), [['text:a', picture(2, 3), 'text:b']]],
    ['a leading picture: its own paragraph first', doc(p(image(PNG_2x3), 'after')), [[picture(2, 3)], ['text:after']]],
    ['a picture alone: only the picture paragraph', doc(p(image(PNG_2x3))), [[picture(2, 3)]]],
    ['an empty paragraph is an empty line, as an empty heading is', doc(p(), h(1, 'x'), { type: 'heading', attrs: { level: 2 } }, p(), p()), [[], ['text:x'], [], [], []]],
    ['tabs are Word tabs, wherever they stand', doc(p('\tlead'), p('separated\tby a tab'), p('end\t'), p('\t\t')), [['tab', 'text:lead'], ['text:separated', 'tab', 'text:by a tab'], ['text:end', 'tab'], ['tab', 'tab']]],
    ['a hard break keeps the words apart', doc(p('one', br, 'two')), [['text:one', 'break', 'text:two']]],
    ['a horizontal rule', doc(hr), [['text:\u2014\u2014\u2014']]],
    ['a page break is a paragraph of a page break', doc(p('a'), pageBreak, p('b')), [['text:a'], ['break'], ['text:b']]],
    ['a code block keeps its lines', doc(code('let x;\n\nx = 1')), [['text:let x;'], [], ['text:x = 1']]],
    ['an image directly in the document', doc(image(PNG_2x3)), [[picture(2, 3)]]],
    ['a blockquote gives its children', doc({ type: 'blockquote', content: [p('q')] }), [['text:q']]],
    ['a new, empty document is one empty paragraph', doc(p()), [[]]],
    ['a heading keeps its pictures and line breaks', doc({ type: 'heading', attrs: { level: 1 }, content: [t('Top'), br, image(PNG_2x3), t('end')] }), [['text:Top', 'break', picture(2, 3), 'text:end']]],
    ['a table without rows, and rows without cells, leave nothing', doc(table(), table({ type: 'tableRow' }), p('after')), [['text:after']]],
    ['an HTML block: its lines as paragraphs', doc(htmlBlock('<div align="center">\n\n  <img src="a.png">\n</div>')), [['text:<div align="center">'], [], ['text:  <img src="a.png">'], ['text:</div>']]],
    ['inline HTML among the words', doc(p('Press ', htmlInline('<kbd>'), 'Enter', htmlInline('</kbd>'))), [['text:Press ', 'text:<kbd>', 'text:Enter', 'text:</kbd>']]],
    ['a paragraph of inline HTML alone, its lines broken', doc(p(htmlInline('<img\n  src="a.png">'))), [['text:<img', 'break', 'text:  src="a.png">']]],
    ['HTML in a heading, a list, a quotation and a table cell', doc({ type: 'heading', attrs: { level: 2 }, content: [t('H'), htmlInline('<a name="h"></a>')] }, ul(li(htmlBlock('<!-- item -->'))), { type: 'blockquote', content: [htmlBlock('<br>')] }, table(row(cell(htmlBlock('<hr>'))))), [['text:H', 'text:<a name="h"></a>'], ['text:<!-- item -->'], ['text:<br>'], ['text:<hr>']]],
  ])('%s', async (_, tree, expected) => {
    expect((await exportBody(tree)).map(runSummary)).toEqual(expected);
  });

  test('headings get their style; centred headings and paragraphs are centred', async () => {
    const blocks = await exportBody(
      doc(
        { type: 'heading', attrs: { level: 2, textAlign: 'center' }, content: [t('H')] },
        { type: 'heading', attrs: { level: 5 }, content: [t('H5')] },
        { type: 'paragraph', attrs: { textAlign: 'center' }, content: [t('c')] },
        { type: 'paragraph', attrs: { textAlign: 'justify' }, content: [t('j')] },
        { type: 'paragraph', attrs: { textAlign: 'left' }, content: [t('l')] },
      ),
    );
    expect(blocks.map((b) => paragraphProp(b, 'w:pStyle')?.getAttribute('w:val') ?? null)).toEqual(['Heading2', null, null, null, null]);
    expect(blocks.map((b) => paragraphProp(b, 'w:jc')?.getAttribute('w:val') ?? null)).toEqual(['center', null, 'center', 'both', null]);
  });

  test('a picture keeps the alignment of its paragraph, and so does an empty paragraph', async () => {
    const centred = (...content: DocNode[]): DocNode => ({ type: 'paragraph', attrs: { textAlign: 'center' }, content });
    const blocks = await exportBody(doc(centred(image(PNG_2x3)), centred(image(PNG_2x3), t('caption')), { type: 'paragraph', attrs: { textAlign: 'right' } }));
    expect(blocks.map((b) => [runSummary(b), paragraphProp(b, 'w:jc')?.getAttribute('w:val') ?? null])).toEqual([
      [[picture(2, 3)], 'center'],
      [[picture(2, 3)], 'center'],
      [['text:caption'], 'center'],
      [[], 'right'],
    ]);
  });

  test('spaces at either end and runs of spaces are written to be kept', async () => {
    const [paragraph] = await exportBody(doc(p('  two  spaces  ')));
    const [text] = elements(paragraph, 'w:t');
    expect([text.textContent, text.getAttribute('xml:space')]).toEqual(['  two  spaces  ', 'preserve']);
  });
});

describe('picture sizes and placeholders', () => {
  const damagedPng = toDataUrl('image/png', new Uint8Array([0x89, 0x50, 1, 2]));
  test.each<[string, DocNode, string[][]]>([
    ['a damaged PNG header alone: 400 by 300', doc(p(image(damagedPng))), [[picture(400, 300)]]],
    ['a damaged PNG header in a line: 64 by 64', doc(p('x', image(damagedPng))), [['text:x', picture(64, 64)]]],
    ['both sizes set win', doc(p(image(PNG_2x3, { width: 120, height: 50 }))), [[picture(120, 50)]]],
    ['a width alone keeps the proportions', doc(p(image(PNG_2x3, { width: 200 }))), [[picture(200, 300)]]],
    ['a height alone keeps the proportions', doc(p(image(PNG_2x3, { height: 30 }))), [[picture(20, 30)]]],
    ['a picture wider than the page fits the width of its text, in proportion', doc(p(image(PNG_2x3, { width: 900, height: 300 }))), [[`picture:${5731510}x${1910503}`]]],
    ['an SVG picture', doc(p(image('data:image/svg+xml;base64,PHN2Zz4='))), [['text:[image]']]],
    ['a WebP picture', doc(p('x', image('data:image/webp;base64,AAAA'))), [['text:x', 'text:[image]']]],
    ['a remote address', doc(p(image('https://example.org/a.png'))), [['text:[image]']]],
    ['a data URL without a comma', doc(p(image('data:image/png;base64'))), [['text:[image]']]],
    ['no src on its own line: an empty paragraph', doc(p(image(''))), [[]]],
    ['no src in a line', doc(p('x', image(''))), [['text:x', 'text:[image]']]],
  ])('%s', async (_, tree, expected) => {
    expect((await exportBody(tree)).map(runSummary)).toEqual(expected);
  });

  test('a bottom-up and a top-down BMP of one size are written at that size', async () => {
    const { bmpBytes } = await import('../testing/image-fixtures');
    const tree = doc(p(image(toDataUrl('image/bmp', bmpBytes(5, 7))), image(toDataUrl('image/bmp', bmpBytes(5, -7)))));
    expect((await exportBody(tree)).map(runSummary)).toEqual([[picture(5, 7)], [picture(5, 7)]]);
  });

  test('picture data that is not Base64 ends the export with the decoder error', async () => {
    await expect(writeDocx({ getJSON: () => doc(p(image('data:image/png;base64,@@@@'))) })).rejects.toThrow();
  });

  test('a JPEG picture is stored with its bytes, once per use', async () => {
    const parts = await exportParts(doc(p(image(PNG_2x3)), p(image(toDataUrl('image/jpeg', jpegFixture())))));
    const media = [...parts.keys()].filter((name) => name.startsWith('word/media/'));
    expect(media.map((name) => name.split('.').pop()).sort()).toEqual(['jpg', 'png']);
  });
});

const jpegFixture = () => jpegBytes(16, 9);

test('a picture writes its alt text and title into its drawing', async () => {
  const parts = await exportParts(doc(p(image(PNG_2x3, { alt: 'Harbour at dawn', title: 'Harbour' })), p(image(PNG_2x3))));
  const drawings = elements(parseXml(parts.get('word/document.xml')!), 'wp:docPr');
  expect(drawings.map((docPr) => [docPr.getAttribute('descr'), docPr.getAttribute('title')])).toEqual([
    ['Harbour at dawn', 'Harbour'],
    [null, null],
  ]);
});

describe('runs', () => {
  const runProps = async (...nodes: DocNode[]) => {
    const [paragraph] = await exportBody(doc(p(...nodes)));
    return elements(paragraph, 'w:r').map((r) => {
      const rPr = elements(r, 'w:rPr')[0];
      return rPr ? childElements(rPr).map((el) => `${el.tagName.slice(2)}${el.getAttribute('w:val') ? `=${el.getAttribute('w:val')}` : ''}`) : [];
    });
  };

  test.each<[string, DocNode, string[]]>([
    ['bold, italic, underline, strike', t('x', 'bold', 'italic', 'underline', 'strike'), ['b', 'bCs', 'i', 'iCs', 'strike', 'u=single']],
    ['yellow highlight', t('x', { type: 'highlight', attrs: { color: 'yellow' } }), ['highlight=yellow']],
    ['lower-case dark blue becomes darkBlue', t('x', { type: 'highlight', attrs: { color: 'darkblue' } }), ['highlight=darkBlue']],
    ['a hex highlight is not written', t('x', { type: 'highlight', attrs: { color: '#ff0' } }), []],
    ['a highlight without colour is not written', t('x', { type: 'highlight', attrs: { color: null } }), []],
    ['code is not written', t('x', 'code'), []],
    ['a font and a size in points', t('x', { type: 'textStyle', attrs: { fontFamily: '"Times New Roman", serif', fontSize: '13pt' } }), ['rFonts', 'sz=26', 'szCs=26']],
    ['a size in pixels, at three quarters of a point each', t('x', { type: 'textStyle', attrs: { fontSize: '16px' } }), ['sz=24', 'szCs=24']],
    ['a generic family and a size in other units are not written', t('x', { type: 'textStyle', attrs: { fontFamily: 'system-ui', fontSize: '1.2em' } }), []],
    ['inline HTML in the code font, keeping its marks', htmlInline('<kbd>', 'bold'), ['b', 'bCs', 'rFonts']],
  ])('%s', async (_, node, props) => {
    expect((await runProps(node))[0].sort()).toEqual(props.sort());
  });

  test('struck-through link text loses the strike and keeps the rest; plain struck text keeps it', async () => {
    const parts = await exportParts(doc(p(t('L', link('https://example.org/x'), 'bold', 'strike'), t('S', 'strike'))));
    const xml = parseXml(parts.get('word/document.xml')!);
    const hyperlink = elements(xml, 'w:hyperlink')[0];
    expect(elements(hyperlink, 'w:strike')).toHaveLength(0);
    expect(elements(hyperlink, 'w:b')).toHaveLength(1);
    expect(elements(hyperlink, 'w:rStyle')).toHaveLength(0);
    const rels = parts.get('word/_rels/document.xml.rels')!;
    expect(rels).toContain(`Id="${hyperlink.getAttribute('r:id')}"`);
    expect(rels).toContain('Target="https://example.org/x"');
    expect(rels).toContain('TargetMode="External"');
    const plainRun = elements(xml, 'w:r').find((r) => paragraphText(r) === 'S')!;
    expect(elements(plainRun, 'w:strike')).toHaveLength(1);
  });
});

describe('lists', () => {
  const numbering = (paragraph: Element) => {
    const numPr = elements(paragraph, 'w:numPr')[0];
    return numPr ? `${elements(numPr, 'w:numId')[0].getAttribute('w:val')}/${elements(numPr, 'w:ilvl')[0].getAttribute('w:val')}` : '-';
  };

  test('two numbered lists with a paragraph between count from 1 each', async () => {
    const parts = await exportParts(doc(ol(li(p('a')), li(p('b'))), p('between'), ol(li(p('c')), li(p('d')))));
    const blocks = bodyBlocks(parts.get('word/document.xml')!);
    const ids = blocks.map(numbering);
    expect(ids[0]).toBe(ids[1]);
    expect(ids[2]).toBe('-');
    expect(ids[3]).toBe(ids[4]);
    expect(ids[3]).not.toBe(ids[0]);
    // Both lists use the decimal definition, each restarting at 1.
    const numberingXml = parseXml(parts.get('word/numbering.xml')!);
    const nums = elements(numberingXml, 'w:num').filter((n) => [ids[0], ids[3]].some((id) => id.startsWith(`${n.getAttribute('w:numId')}/`)));
    expect(nums).toHaveLength(2);
    expect(new Set(nums.map((n) => elements(n, 'w:abstractNumId')[0].getAttribute('w:val'))).size).toBe(1);
    for (const n of nums) expect(elements(n, 'w:startOverride')[0].getAttribute('w:val')).toBe('1');
  });

  test('the two definitions: bullet "•" and decimal "%1.", left 720 and hanging 360 at level 0', async () => {
    const parts = await exportParts(doc(ul(li(p('a'))), ol(li(p('b')))));
    const abstracts = elements(parseXml(parts.get('word/numbering.xml')!), 'w:abstractNum');
    const levelZero = abstracts.map((a) => {
      const lvl = elements(a, 'w:lvl')[0];
      const ind = elements(lvl, 'w:ind')[0];
      return [
        elements(lvl, 'w:numFmt')[0].getAttribute('w:val'),
        elements(lvl, 'w:lvlText')[0].getAttribute('w:val'),
        elements(lvl, 'w:lvlJc')[0].getAttribute('w:val'),
        ind.getAttribute('w:left'),
        ind.getAttribute('w:hanging'),
      ].join(' ');
    });
    expect(levelZero).toEqual(expect.arrayContaining(['bullet \u2022 left 720 360', 'decimal %1. left 720 360']));
  });

  test('items of several paragraphs, images first in an item, and nested lists one level deeper', async () => {
    const blocks = await exportBody(doc(ul(li(p('a'), p('a2'), ol(li(p('nested')))), li(p(image(PNG_2x3), 'pic')), li(p()))));
    expect(blocks.map(runSummary)).toEqual([['text:a'], ['text:a2'], ['text:nested'], [picture(2, 3), 'text:pic'], []]);
    expect(blocks.map((b) => numbering(b).split('/')[1])).toEqual(['0', '0', '1', '0', '0']);
  });
});

describe('tables', () => {
  test('header and body cells keep the alignment of their paragraphs', async () => {
    const aligned = (textAlign: string, text: string): DocNode => ({ type: 'paragraph', attrs: { textAlign }, content: [t(text)] });
    const [tableEl] = await exportBody(doc(table(row(th(aligned('center', 'Head')), th(p('Plain'))), row(cell(aligned('right', 'Sum')), cell(aligned('justify', 'Text'))))));
    expect(elements(tableEl, 'w:tc').map((c) => elements(c, 'w:jc')[0]?.getAttribute('w:val') ?? null)).toEqual(['center', null, 'right', 'both']);
  });

  test('a header row is shaded, bold and repeats; a mixed row has bold header cells without shading', async () => {
    const [tableEl] = await exportBody(
      doc(table(row(th(p('H1')), th(p('H2'))), row(th(p('side')), cell(p('body'))), row(cell(), cell(p(image(PNG_2x3), 'x'))))),
    );
    expect(tableEl.tagName).toBe('w:tbl');
    const rows = elements(tableEl, 'w:tr');
    expect(rows.map((r) => elements(r, 'w:tblHeader').length)).toEqual([1, 0, 0]);
    const cells = rows.map((r) => elements(r, 'w:tc'));
    expect(cells[0].map((c) => elements(c, 'w:shd')[0]?.getAttribute('w:fill'))).toEqual(['D6E4F2', 'D6E4F2']);
    expect(elements(cells[0][0], 'w:shd')[0].getAttribute('w:color')).toBe('auto');
    expect(elements(cells[0][0], 'w:shd')[0].getAttribute('w:val')).toBe('clear');
    expect(cells[1].map((c) => elements(c, 'w:shd').length)).toEqual([0, 0]);
    expect(cells[1].map((c) => elements(c, 'w:b').length)).toEqual([1, 0]);
    // An empty cell gets one paragraph; a picture in a cell is kept with the cell's text.
    expect(elements(cells[2][0], 'w:p')).toHaveLength(1);
    expect(runSummary(cells[2][1])).toEqual([picture(2, 3), 'text:x']);
    const tblPr = elements(tableEl, 'w:tblPr')[0];
    expect(elements(tblPr, 'w:tblW')[0].getAttribute('w:w')).toBe('100%');
    expect(elements(tblPr, 'w:tblW')[0].getAttribute('w:type')).toBe('pct');
    const borders = childElements(elements(tblPr, 'w:tblBorders')[0]);
    expect(borders.map((b) => b.tagName).sort()).toEqual(['w:bottom', 'w:insideH', 'w:insideV', 'w:left', 'w:right', 'w:top']);
    for (const b of borders) expect([b.getAttribute('w:val'), b.getAttribute('w:sz'), b.getAttribute('w:color')]).toEqual(['single', '2', '999999']);
  });

  test('merged cells keep their columns: a span across columns, and a merge down rows with its continuations', async () => {
    const span = (colspan: number, rowspan: number, text: string) => ({ ...cell(p(text)), attrs: { colspan, rowspan, colwidth: null } });
    const [tableEl] = await exportBody(
      doc(
        table(
          row(cell(p('A')), span(2, 1, 'B'), cell(p('C'))),
          row(span(1, 2, 'D'), cell(p('E')), span(2, 2, 'F')),
          row(cell(p('G'))),
          // A row with no cells that nothing covers is left out.
          row(),
          // Merged down past the table's end: it covers the empty row below, and no further.
          row(span(4, 3, 'H')),
          row(),
        ),
      ),
    );
    const cellSummary = (tc: Element) => {
      const gridSpan = elements(tc, 'w:gridSpan')[0]?.getAttribute('w:val');
      const vMerge = elements(tc, 'w:vMerge')[0];
      return [paragraphText(tc), gridSpan ? `span ${gridSpan}` : '', vMerge ? (vMerge.getAttribute('w:val') ?? 'continue') : '']
        .filter(Boolean)
        .join(' ');
    };
    const grid = elements(tableEl, 'w:tr').map((tr) => childElements(tr).filter((el) => el.tagName === 'w:tc').map(cellSummary));
    expect(grid).toEqual([
      ['A', 'B span 2', 'C'],
      ['D restart', 'E', 'F span 2 restart'],
      ['continue', 'G', 'span 2 continue'],
      ['H span 4 restart'],
      ['span 4 continue'],
    ]);
    expect(elements(tableEl, 'w:gridCol')).toHaveLength(4);
  });

  test('tables that follow each other stay apart, in the body and in a cell', async () => {
    const one = table(row(cell(p('one'))));
    const two = table(row(cell(p('two'))));
    const blocks = await exportBody(doc(one, { type: 'blockquote', content: [two] }, p('x'), table(row(cell(one, two)))));
    expect(blocks.map((el) => `${el.tagName}:${paragraphText(el)}`)).toEqual(['w:tbl:one', 'w:p:', 'w:tbl:two', 'w:p:x', 'w:tbl:onetwo']);
    const tc = elements(blocks[4], 'w:tc')[0];
    expect(childElements(tc).map((el) => el.tagName)).toEqual(['w:tcPr', 'w:tbl', 'w:p', 'w:tbl', 'w:p']);
  });

  test('a cell ending in a nested table gets a closing paragraph', async () => {
    const [outer] = await exportBody(doc(table(row(cell(table(row(cell(p('inner')))))))));
    const tc = childElements(elements(outer, 'w:tr')[0]).find((el) => el.tagName === 'w:tc')!;
    expect(childElements(tc).map((el) => el.tagName)).toEqual(['w:tcPr', 'w:tbl', 'w:p']);
  });
});

test('document properties: creator QIRO Folira, title Document', async () => {
  const core = parseXml((await exportParts(doc(p('x')))).get('docProps/core.xml')!);
  expect(elements(core, 'dc:creator')[0].textContent).toBe('QIRO Folira');
  expect(elements(core, 'dc:title')[0].textContent).toBe('Document');
});

describe('the package', () => {
  test('pictures are stored byte for byte, equal ones once, and the document refers to each', async () => {
    const png = pngBytes(2, 3);
    const other = pngBytes(4, 5);
    const bytes = await writeDocx({ getJSON: () => doc(p(image(toDataUrl('image/png', png))), p(image(PNG_2x3)), p(image(toDataUrl('image/png', other)))) });
    const zip = await JSZip.loadAsync(bytes);
    const media = Object.values(zip.files).filter((file) => file.name.startsWith('word/media/'));
    expect(media).toHaveLength(2);
    const stored = await Promise.all(media.map((file) => file.async('uint8array')));
    expect(stored.map((data) => Array.from(data)).sort()).toEqual([Array.from(png), Array.from(other)].sort());
    const relations = await zip.file('word/_rels/document.xml.rels')!.async('string');
    const documentXml = await zip.file('word/document.xml')!.async('string');
    for (const file of media) {
      const id = new RegExp(`Id="(\\w+)"[^>]*Target="media/${file.name.slice('word/media/'.length)}"`).exec(relations)?.[1];
      expect(id && documentXml.includes(`r:embed="${id}"`)).toBe(true);
    }
  });
});
