/// <reference types="node" />
import { expect, test } from 'vitest';
import { gifWithFrames, iconOfPng, jpegWithFill, pngHeader, svgPicture } from '../../../tests/fixtures/pictures.mjs';
import { bmpBytes, gifBytes } from '../testing/image-fixtures';
import { picturePixels } from './picture-pixels';

const dataUrl = (mime: string, bytes: Uint8Array) => `data:${mime};base64,${Buffer.from(bytes).toString('base64')}`;
const text = (value: string) => new TextEncoder().encode(value);
/** The picture with two bytes of junk put in at `at`. */
const withJunkAt = (bytes: Buffer, at: number) => Buffer.concat([bytes.subarray(0, at), Buffer.from([0x12, 0x34]), bytes.subarray(at)]);

test.each<[string, Uint8Array, number | undefined]>([
  ['a PNG by its header', pngHeader(640, 480), 640 * 480],
  ['a BMP drawn top-down', bmpBytes(9, -4), 36],
  ['a GIF of one frame the size of its screen', gifWithFrames([300, 2], [[300, 2]]), 600],
  ['a GIF that says 1 by 1, by the frames it holds', gifWithFrames([1, 1], [[9000, 9000], [9000, 9000], [9000, 9000]]), 81_000_000],
  ['a GIF whose frames each outgrow its screen another way', gifWithFrames([10, 10], [[20, 5], [5, 30]]), 20 * 30],
  ['a GIF header with no frames, by its screen', gifBytes(4, 5), 20],
  ['a JPEG whose frame marker follows fill bytes', jpegWithFill(20000, 20000), 400_000_000],
  ['a JPEG with junk between its segments, which its decoder skips', withJunkAt(jpegWithFill(30, 20, 0), 20), 600],
  ['an icon, by the PNG it holds rather than its directory', iconOfPng(20000, 20000), 400_000_000],
  ['an SVG by its width and height', svgPicture('width="400" height="300"'), 120_000],
  ['an SVG in absolute units', svgPicture('width="1in" height="2.54cm"'), 96 * 96],
  ['an SVG by its view box', svgPicture('viewBox="0 0 1000 500"'), 500_000],
  ['an SVG by its width and the ratio of its view box', svgPicture('width="200" viewBox="0,0,100,50"'), 200 * 100],
  ['an SVG with no size of its own, as the window draws it', svgPicture(''), 300 * 150],
  ['an SVG after a declaration and a comment', text(`<?xml version="1.0"?>\n<!-- drawn -->\n${svgPicture('width="2" height="3"').toString()}`), 6],
  ['an SVG and the pictures it embeds', svgPicture('width="10" height="10"', `<image href="${dataUrl('image/png', pngHeader(3000, 3000))}"/>`), 100 + 9_000_000],
  ['an SVG embedding a picture whose size cannot be read', svgPicture('width="10" height="10"', '<image xlink:href="data:image/png;base64,AAAA"/>'), undefined],
  ['a picture of 0 pixels', pngHeader(0, 100), undefined],
  ['a JPEG cut before its frame', jpegWithFill(10, 10).subarray(0, 24), undefined],
  ['a kind the window cannot show (TIFF)', text('II*\u0000'), undefined],
  ['text that is no picture', text('hello'), undefined],
  ['an SVG whose lengths name units that are the names every object has, as the window draws it', svgPicture('width="4constructor" height="2__proto__"'), 300 * 150],
])('%s', (_, bytes, pixels) => {
  expect(picturePixels(bytes)).toBe(pixels);
});
