// Reading back what the window printed to a PDF file, with poppler's pdftotext and pdfinfo.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';

export const POINTS_PER_MM = 72 / 25.4;

/** One of poppler's tools, which must succeed: its output. */
export function runPoppler(program, ...args) {
  const result = spawnSync(program, args, { encoding: 'latin1', maxBuffer: 64 << 20 });
  assert.equal(result.status, 0, `${program} ${args.join(' ')}: ${result.stderr}`);
  return result.stdout;
}

const decode = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&');

/** Every page of the file with its size and its words where they stand, in points from the top left. */
export function printedPages(pdf) {
  const pages = [];
  const html = runPoppler('pdftotext', '-bbox', pdf, '-');
  for (const [, attributes, body] of html.matchAll(/<page ([^>]*)>([\s\S]*?)<\/page>/g)) {
    const number = (name, text) => Number(new RegExp(`${name}="([\\d.]+)"`).exec(text)[1]);
    const words = [...body.matchAll(/<word ([^>]*)>([^<]*)<\/word>/g)].map(([, box, text]) => ({
      text: decode(text),
      xMin: number('xMin', box),
      yMin: number('yMin', box),
      xMax: number('xMax', box),
      yMax: number('yMax', box),
    }));
    pages.push({ width: number('width', attributes), height: number('height', attributes), words });
  }
  return pages;
}

/** The paper name pdfinfo gives the first page ("A4", "letter"...) and its size in points. */
export function pdfPaper(pdf) {
  const [, width, height, name] = /Page size:\s+([\d.]+) x ([\d.]+) pts(?: \((\w+)\))?/.exec(runPoppler('pdfinfo', pdf));
  return { width: Number(width), height: Number(height), name };
}
