/// <reference types="node" />
// An SVG's drawing cost is judged from its text before the window is given it: the elements it draws,
// every reference followed as often as it is drawn.
import { describe, expect, test } from 'vitest';
import { svgOfNestedUses, svgOfShapes, svgPicture } from '../../../tests/fixtures/pictures.mjs';
import { PictureBudget } from './bounds';
import { MAX_PICTURE_ELEMENTS } from './image-limit';
import { pictureCost } from './picture-pixels';
import { svgDrawnElements } from './svg-drawing';
import { imagePixelsProblem } from '../operations/file-types';

const svg = (content: string) => svgPicture('width="10" height="10"', content).toString();
const dataUrl = (bytes: Uint8Array) => `data:image/svg+xml;base64,${Buffer.from(bytes).toString('base64')}`;

describe('the elements an SVG draws', () => {
  test.each<[string, string, number]>([
    ['the root alone', svg(''), 1],
    ['shapes, groups and what is inside them', svg('<g><rect/><circle/></g><text>words<tspan>more</tspan></text>'), 6],
    ['a use draws what it names again', svg('<rect id="r"/><use href="#r"/><use xlink:href="#r"/>'), 6],
    ['a use of a group draws the group and all inside it', svg('<g id="g"><rect/><rect/></g><use href="#g"/>'), 1 + 3 + 1 + 3],
    ['a use of a use', svg('<rect id="r"/><use id="u" href="#r"/><use href="#u"/>'), 1 + 1 + 2 + 3],
    ['a use inside a group that is used, each time the group is', svg('<rect id="r"/><g id="g"><use href="#r"/></g><use href="#g"/><use href="#g"/>'), 1 + 1 + 3 + 2 * 4],
    ['a use that names what comes after it', svg('<use href="#r"/><rect id="r"/>'), 1 + 2 + 1],
    ['a use that names nothing', svg('<use href="#none"/><use href="other.svg#r"/>'), 3],
    ['a use whose name only starts like the element it names', svg('<rect id="r"/><rect id="r2"/><use href="#r2x"/>'), 4],
    ['the first of two elements of one id is the one used', svg('<g id="g"><rect/><rect/></g><rect id="g"/><use href="#g"/>'), 1 + 3 + 1 + 1 + 3],
    ['a pattern filled in, once for each element filled', svg('<pattern id="p"><rect/><rect/></pattern><rect fill="url(#p)"/><rect style="fill: url(\'#p\')"/>'), 1 + 3 + 2 * 4],
    ['a marker at each point of the line that carries it', svg('<marker id="m"><path d="M0 0 L1 1"/></marker><polyline points="0,0 1,1 2,2 3,3" marker-mid="url(#m)"/>'), 1 + 2 + 1 + 4 * 2],
    ['a marker a style sheet sets, at every point of every shape', svg('<style>path { marker-mid: url(#m) }</style><marker id="m"><circle/></marker><path d="M0 0 L1 1 L2 2"/>'), 5 + 2 * 3],
    ['a gradient paints as one fill, however many stops it has', svg('<linearGradient id="g"><stop/><stop/><stop/></linearGradient><rect fill="url(#g)"/><rect fill="url(#g)"/>'), 1 + 4 + 2 + 2],
    ['a style sheet\'s reference counts at every element, a gradient\'s once', svg('<style>.a { fill: url(#g) } .b { clip-path: url(#c) }</style><linearGradient id="g"><stop/></linearGradient><clipPath id="c"><rect/></clipPath><rect/>'), 7 + 7 + 2 * 7],
    ['elements left open end with the element around them', svg('<g id="g"><rect><rect></g><use href="#g"/>'), 1 + 3 + 1 + 3],
    ['comments, declarations and character data are no elements', `<?xml version="1.0"?><!DOCTYPE svg><!-- <rect/> -->${svg('<![CDATA[<rect/>]]><rect/>')}`, 2],
  ])('%s', (_, text, elements) => {
    expect(svgDrawnElements(text)).toBe(elements);
  });

  test.each<[string, string]>([
    ['a use of itself', svg('<g id="g"><use href="#g"/></g>')],
    ['two uses that name each other', svg('<use id="a" href="#b"/><use id="b" href="#a"/>')],
    ['a pattern filled with itself', svg('<pattern id="p"><rect fill="url(#p)"/></pattern>')],
    ['an entity that names another', `<!DOCTYPE svg [<!ENTITY a "x"><!ENTITY b "&a;&a;">]>${svg('')}`],
    ['an entity that holds elements', `<!DOCTYPE svg [<!ENTITY a "<rect/><rect/>">]>${svg('&a;&a;')}`],
  ])('references that never end: %s', (_, text) => {
    expect(svgDrawnElements(text)).toBe(Infinity);
  });

  test('an entity that names text only is read as written', () => {
    expect(svgDrawnElements(`<!DOCTYPE svg [<!ENTITY ns "http://www.w3.org/2000/svg">]>${svg('<rect/>')}`)).toBe(2);
  });

  test('nine levels of ten uses each draw over a billion squares from under 2 KB', () => {
    const bytes = svgOfNestedUses(9, 10);
    expect(bytes.length).toBeLessThan(2048);
    expect(svgDrawnElements(bytes.toString())).toBeGreaterThan(1e9);
  });

  test('uses nested 100,000 deep are followed without the reader nesting as deep', () => {
    let defs = '<rect id="u0"/>';
    for (let level = 1; level <= 100_000; level++) defs += `<use id="u${level}" href="#u${level - 1}"/>`;
    expect(svgDrawnElements(svg(`${defs}<use href="#u100000"/>`))).toBeGreaterThan(1e9);
    expect(svgDrawnElements(svg(`${'<g id="x">'.repeat(100_000)}<rect/>${'</g>'.repeat(100_000)}`))).toBe(100_002);
  });
});

describe('a picture that draws more than the window draws as the user types is left out', () => {
  test('its cost counts the elements of the pictures it embeds', () => {
    const inner = svgPicture('width="5" height="5"', '<rect/><rect/>');
    expect(pictureCost(svgPicture('width="10" height="10"', `<image href="${dataUrl(inner)}"/>`))).toEqual({ pixels: 125, elements: 2 + 3 });
  });

  test.each<[string, Buffer, string | null]>([
    ['an SVG at the limit', svgOfShapes(MAX_PICTURE_ELEMENTS - 1), null],
    ['an SVG past it', svgOfShapes(MAX_PICTURE_ELEMENTS), 'Image draws 20,001 shapes \u2014 Folira can open images of up to 20,000 shapes.'],
    ['an SVG of uses that name uses', svgOfNestedUses(), 'Image draws over a billion shapes \u2014 Folira can open images of up to 20,000 shapes.'],
    ['an SVG whose uses loop', svgPicture('width="10" height="10"', '<use id="a" href="#a"/>'), 'Image draws over a billion shapes \u2014 Folira can open images of up to 20,000 shapes.'],
  ])('opened or inserted as a file: %s', (_, bytes, problem) => {
    expect(imagePixelsProblem(bytes)).toBe(problem);
  });

  test('in a document, with the pictures that can be drawn kept', () => {
    const budget = new PictureBudget();
    expect(budget.takeDataUrl(dataUrl(svgOfNestedUses()))).toBe('unshownPictures');
    expect(budget.take(svgOfShapes(MAX_PICTURE_ELEMENTS))).toBe('unshownPictures');
    expect(budget.take(svgOfShapes(10))).toBe('kept');
  });

  test('a document draws at most five pictures at the limit', () => {
    const budget = new PictureBudget();
    const verdicts = Array.from({ length: 6 }, () => budget.take(svgOfShapes(MAX_PICTURE_ELEMENTS - 1)));
    expect(verdicts).toEqual(['kept', 'kept', 'kept', 'kept', 'kept', 'unshownPictures']);
  });
});
