/// <reference types="node" />
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { DocNode } from '../conversions/document-tree';
import { br, cell, code, doc, h, hr, htmlBlock, htmlInline, image, li, link, ol, p, pageBreak, row, t, table, th, ul } from './tree-builders';

const FIXTURES = join(dirname(fileURLToPath(import.meta.url)), '../fixtures');

/** Data URLs of the same small picture in the four formats the export writes. */
export function fixturePictures(): Record<'png' | 'jpeg' | 'gif' | 'bmp', string> {
  const url = (file: string, mime: string) => `data:${mime};base64,${readFileSync(join(FIXTURES, file)).toString('base64')}`;
  return {
    png: url('picture.png', 'image/png'),
    jpeg: url('picture.jpg', 'image/jpeg'),
    gif: url('picture.gif', 'image/gif'),
    bmp: url('picture.bmp', 'image/bmp'),
  };
}

/** A document using every construct the export maps, with words that can be looked for afterwards. */
export function richDocument(): DocNode {
  const pictures = fixturePictures();
  return doc(
    h(1, 'Lighthouse Keeping Manual'),
    p('Keepers light the ', t('lamp', 'bold'), ' at ', t('dusk', 'italic'), ' and log ', t('every', 'underline'), ' ', t('vessel', { type: 'highlight', attrs: { color: 'yellow' } }), '; see the ', t('coast guard', link('https://example.org/coast')), '.'),
    h(2, 'Daily Duties'),
    ul(li(p('Polish the lens')), li(p('Wind the clockwork'), ul(li(p('Check the weights'))))),
    ol(li(p('Record the weather')), li(p('Trim the wick'))),
    p('Between the lists', br, 'on a second line'),
    ol(li(p('Restarted numbering'))),
    h(3, 'Supplies'),
    table(row(th(p('Item')), th(p('Quantity'))), row(cell(p('Paraffin')), cell(p('Forty barrels'))), row(cell(p('Wicks')), cell(p('Twelve dozen')))),
    p(image(pictures.png, { alt: 'png picture' })),
    p('Inline pictures ', image(pictures.jpeg), ' and ', image(pictures.gif), ' and ', image(pictures.bmp, { width: 96 }), ' end here.'),
    hr,
    code('lamp.on()\nlog("dusk")'),
    htmlBlock('<div align="center">\n<!-- logbook -->\n</div>'),
    p('Press ', htmlInline('<kbd>'), 'Enter', htmlInline('</kbd>'), ' to log.'),
    pageBreak,
    p('Signed by the principal keeper.'),
  );
}

export const RICH_DOCUMENT_WORDS = {
  headings: ['Lighthouse Keeping Manual', 'Daily Duties', 'Supplies'],
  listItems: ['Polish the lens', 'Wind the clockwork', 'Check the weights', 'Record the weather', 'Trim the wick', 'Restarted numbering'],
  cells: ['Item', 'Quantity', 'Paraffin', 'Forty barrels', 'Wicks', 'Twelve dozen'],
  paragraphs: ['Keepers light the lamp at dusk and log every vessel; see the coast guard.', 'Signed by the principal keeper.', 'lamp.on()'],
  /** HTML kept from Markdown, written as the source the page shows: the lines of a block and a paragraph with tags. */
  source: ['<div align="center">', '<!-- logbook -->', '</div>', 'Press <kbd>Enter</kbd> to log.'],
  pictures: 4,
};
