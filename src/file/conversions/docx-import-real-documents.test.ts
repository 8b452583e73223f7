/// <reference types="node" />
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { readDocxToHTML } from './docx-import';
import { childrenOf, extractText, type DocNode } from './document-tree';
import { EXTERNAL_TOOL_TIMEOUT_MS, libreOfficeConvert, makeTempDir, pandoc, removeTempDir } from '../testing/external-tools';
import { mountRealEditor } from '../testing/mount-editor';

const FIXTURES = join(dirname(fileURLToPath(import.meta.url)), '../fixtures');

interface Sample {
  name: string;
  headings: [number, string][];
  bullets: string[];
  numbered: string[];
  cells: string[];
  link: [string, string];
  underlined: string;
  highlighted: string;
  pictureAlt: string;
  /** The picture's width and height as the writer gives them. */
  pictureSize: [number, number];
  afterPageBreak: string;
  docx?: Uint8Array;
}

const SAMPLES: Sample[] = [
  {
    name: 'LibreOffice Writer',
    headings: [[1, 'Garden Society Minutes'], [2, 'Attendance'], [3, 'Planting Schedule']],
    bullets: ['Tulip bulbs', 'Climbing roses'],
    numbered: ['Prune the hedges', 'Water the seedlings'],
    cells: ['Plant', 'Month', 'Lavender', 'April', 'Dahlia', 'June'],
    link: ['society website', 'https://example.org/garden'],
    underlined: 'underlined',
    highlighted: 'highlighted',
    pictureAlt: 'Greenhouse photograph',
    pictureSize: [48, 32],
    afterPageBreak: 'Adjourned after the page break.',
  },
  {
    name: 'pandoc',
    headings: [[1, 'Quarterly Harbour Report'], [2, 'Shipping Overview'], [3, 'Vessel Types']],
    bullets: ['Container ships', 'Bulk carriers', 'Fishing trawlers'],
    numbered: ['Inspect the moorings', 'Clear the channel', 'Log the arrivals'],
    cells: ['Vessel', 'Tonnage', 'Aurora', '12000', 'Boreas', '8500'],
    link: ['port authority', 'https://example.org/harbour'],
    underlined: 'underlined',
    highlighted: 'Highlighted warning',
    pictureAlt: 'Harbour crane photograph',
    pictureSize: [64, 42.67],
    afterPageBreak: 'Closing remarks after the page break.',
  },
];

let dir: string | undefined;
afterAll(() => removeTempDir(dir));

beforeAll(async () => {
  dir = makeTempDir('real-docx');
  const picture = readFileSync(join(FIXTURES, 'picture.png')).toString('base64');
  const fodt = readFileSync(join(FIXTURES, 'sample-for-libreoffice.fodt'), 'utf8').replace('{{PICTURE_PNG_BASE64}}', picture);
  writeFileSync(join(dir, 'garden.fodt'), fodt);
  await Promise.all([
    libreOfficeConvert(join(dir, 'garden.fodt'), 'docx:MS Word 2007 XML', dir),
    pandoc([join(FIXTURES, 'sample-for-pandoc.md'), `--resource-path=${FIXTURES}`, '-o', join(dir, 'harbour.docx')], dir),
  ]);
  SAMPLES[0].docx = readFileSync(join(dir, 'garden.docx'));
  SAMPLES[1].docx = readFileSync(join(dir, 'harbour.docx'));
}, EXTERNAL_TOOL_TIMEOUT_MS);

function nodesOf(node: DocNode, type: string): DocNode[] {
  const found = node.type === type ? [node] : [];
  return found.concat(childrenOf(node).flatMap((child) => nodesOf(child, type)));
}

function textsWithMark(tree: DocNode, markType: string): { text: string; attrs: Record<string, unknown> }[] {
  return nodesOf(tree, 'text').flatMap((node) =>
    (node.marks ?? []).filter((m) => m.type === markType).map((m) => ({ text: node.text ?? '', attrs: m.attrs ?? {} })),
  );
}

describe.each(SAMPLES)('a DOCX written by $name', (sample) => {
  test('converts to HTML with headings, lists, table, link, underline, highlight and picture', async () => {
    const html = await readDocxToHTML(sample.docx!);
    for (const [level, text] of sample.headings) expect(html).toContain(`<h${level}>${text}</h${level}>`);
    for (const item of [...sample.bullets, ...sample.numbered]) expect(html).toMatch(new RegExp(`<li>${item}\\s*</li>`));
    expect(html).toMatch(/<ul>.*<\/ul>.*<ol>.*<\/ol>/s);
    for (const text of sample.cells) expect(html).toMatch(new RegExp(`<t[dh]><p>${text}</p></t[dh]>`));
    expect(html).toContain(`<a href="${sample.link[1]}">${sample.link[0]}</a>`);
    expect(html).toContain(`<u>${sample.underlined}</u>`);
    expect(html).toContain(`<mark style="background-color: yellow">${sample.highlighted}</mark>`);
    expect(html).toMatch(new RegExp(`<img (alt="${sample.pictureAlt}" )?src="data:image/png;base64,iVBORw0KGgo[^"]+"`));
    expect(html).toContain(sample.pictureAlt);
    expect(html).toContain(sample.afterPageBreak);
  });

  test('the real editor keeps the structure, marks and picture', async () => {
    const editor = mountRealEditor();
    editor.setContentAtomic(await readDocxToHTML(sample.docx!));
    const tree = editor.getJSON();
    expect(nodesOf(tree, 'heading').map((h) => [h.attrs?.level, extractText(h)])).toEqual(sample.headings);
    expect(nodesOf(nodesOf(tree, 'bulletList')[0], 'listItem').map((li) => extractText(li).trim())).toEqual(sample.bullets);
    expect(nodesOf(nodesOf(tree, 'orderedList')[0], 'listItem').map((li) => extractText(li).trim())).toEqual(sample.numbered);
    const [table] = nodesOf(tree, 'table');
    const cells = childrenOf(table).flatMap((row) => childrenOf(row));
    expect(cells.map((cell) => extractText(cell))).toEqual(sample.cells);
    expect(cells.slice(0, 2).map((cell) => cell.type)).toEqual(['tableHeader', 'tableHeader']);
    expect(textsWithMark(tree, 'link')).toEqual([expect.objectContaining({ text: sample.link[0], attrs: expect.objectContaining({ href: sample.link[1] }) })]);
    expect(textsWithMark(tree, 'underline').map((m) => m.text)).toEqual([sample.underlined]);
    expect(textsWithMark(tree, 'highlight')).toEqual([{ text: sample.highlighted, attrs: { color: 'yellow' } }]);
    const [image] = nodesOf(tree, 'image');
    expect(image.attrs).toMatchObject({ alt: sample.pictureAlt, width: sample.pictureSize[0], height: sample.pictureSize[1] });
    expect(String(image.attrs?.src)).toMatch(/^data:image\/png;base64,iVBORw0KGgo/);
    expect(nodesOf(tree, 'pageBreak')).toHaveLength(1);
    expect(editor.getText()).toContain(sample.afterPageBreak);
  });
});
