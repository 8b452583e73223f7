// What the window prints: the real page printed to a PDF file through the view's print operation,
// read back with poppler's pdftotext, pdfinfo and pdftoppm.

import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { launchApp, parsePpm } from './harness.mjs';
import { pdfPaper as paperOf, POINTS_PER_MM, printedPages, runPoppler } from './printed-pdf.mjs';

/** How far a word's box may lie past a margin: glyph boxes reach a little beyond the line's own box. */
const EDGE_TOLERANCE_PT = 1.5;

/** Page 1 drawn at a low resolution: its pixels as [r, g, b] triples. */
function firstPagePixels(pdf, folder) {
  const stem = join(folder, 'page');
  runPoppler('pdftoppm', '-r', '40', '-f', '1', '-l', '1', pdf, stem);
  const image = parsePpm(readFileSync(`${stem}-1.ppm`));
  const pixels = [];
  for (let y = 0; y < image.height; y++) for (let x = 0; x < image.width; x++) pixels.push(image.at(x, y));
  return pixels;
}

/** One paragraph's words: each names its paragraph and its place, so each word is findable exactly once. */
const paragraphWords = (label, count) => Array.from({ length: count }, (_, i) => `${label}w${i + 1}`);

/**
 * A letter of three pages: long paragraphs that wrap over several lines and fill the first page and part of
 * the second, a page break, then a short closing page ending in its date line.
 */
function threePageLetter() {
  const before = Array.from({ length: 16 }, (_, i) => paragraphWords(`B${i + 1}`, i % 3 === 0 ? 40 : 12));
  const after = [paragraphWords('A1', 10), ['Date:', 'A2w2']];
  const paragraph = (words) => ({ type: 'paragraph', content: [{ type: 'text', text: words.join(' ') }] });
  return {
    doc: { type: 'doc', content: [...before.map(paragraph), { type: 'pageBreak' }, ...after.map(paragraph)] },
    beforeBreak: before.flat(),
    afterBreak: after.flat(),
  };
}

describe('printing the document', () => {
  let app;
  let driver;
  let folder;
  const page = (script, ...args) => driver.executeScript(script, ...args);

  before(async () => {
    app = await launchApp();
    driver = app.driver;
    folder = mkdtempSync(join(tmpdir(), 'folira-print-'));
  });
  after(async () => {
    await app?.close();
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  /** Shows the letter with the cursor in its first paragraph, the way a user leaves it before printing. */
  async function showLetter(doc) {
    await page(
      `const editor = window.__foliraEditor;
       editor.setContentAtomic(arguments[0]);
       editor.raw.view.focus();
       editor.raw.commands.setTextSelection(1);`,
      doc,
    );
  }

  async function printToPdf(name) {
    const pdf = join(folder, name);
    const outcome = await page(
      `return window.__foliraApp.printToPdf(arguments[0]).then(() => 'printed', (error) => 'failed: ' + error)`,
      pdf,
    );
    assert.equal(outcome, 'printed');
    assert.ok(existsSync(pdf), 'the file is there once the print has settled');
    return pdf;
  }

  /** Every word exactly once, the break's words on a page of their own, and all of it inside the margins. */
  function assertWholeLetter(pdf, letter, marginMm) {
    const pages = printedPages(pdf);
    const printed = pages.flatMap((p, index) => p.words.map((word) => ({ ...word, page: index })));
    const counts = new Map();
    for (const word of printed) counts.set(word.text, (counts.get(word.text) ?? 0) + 1);
    const expected = [...letter.beforeBreak, ...letter.afterBreak];
    assert.deepEqual(
      expected.filter((word) => counts.get(word) !== 1),
      [],
      'every word prints exactly once',
    );
    assert.deepEqual([...counts.keys()].filter((word) => !expected.includes(word)), [], 'nothing else prints');

    const pageOf = (word) => printed.find((w) => w.text === word).page;
    const lastBefore = pageOf(letter.beforeBreak.at(-1));
    assert.ok(lastBefore >= 1, 'the text before the break needs more than one page');
    assert.equal(pageOf(letter.afterBreak[0]), lastBefore + 1, 'the page break starts a new page');
    assert.equal(pages.length, lastBefore + 2, 'the closing part fits one page');

    const margin = marginMm * POINTS_PER_MM;
    for (const [index, { width, height, words }] of pages.entries()) {
      const outside = words.filter(
        (w) =>
          w.xMin < margin - EDGE_TOLERANCE_PT ||
          w.yMin < margin - EDGE_TOLERANCE_PT ||
          w.xMax > width - margin + EDGE_TOLERANCE_PT ||
          w.yMax > height - margin + EDGE_TOLERANCE_PT,
      );
      assert.deepEqual(outside.map((w) => w.text), [], `page ${index + 1}: no line runs into a margin or past an edge`);
    }
    // Text starts at the left margin itself, not further in.
    const left = Math.min(...pages[0].words.map((w) => w.xMin));
    assert.ok(Math.abs(left - margin) < EDGE_TOLERANCE_PT, `the text starts ${left} pt from the left, the margin is ${margin} pt`);
    return pages;
  }

  test('a letter with a page break prints whole on A4 with 20 mm margins when Print Setup was never opened', async () => {
    const letter = threePageLetter();
    await showLetter(letter.doc);
    const pdf = await printToPdf('default.pdf');
    const paper = paperOf(pdf);
    assert.equal(paper.name, 'A4');
    assert.deepEqual([Math.round(paper.width), Math.round(paper.height)], [595, 842]);
    const pages = assertWholeLetter(pdf, letter, 20);
    assert.equal(pages.length, 3);
  });

  test('the print is black on white in the dark theme at 150% zoom, with no cursor, selection or accent', async () => {
    const letter = threePageLetter();
    const doc = structuredClone(letter.doc);
    // A heading and a link, which the dark theme and the page would otherwise colour.
    doc.content.unshift(
      { type: 'heading', attrs: { level: 1 }, content: [{ type: 'text', text: 'H1w1' }] },
      { type: 'paragraph', content: [{ type: 'text', text: 'L1w1', marks: [{ type: 'link', attrs: { href: 'https://example.com' } }] }] },
    );
    const withExtras = { ...letter, beforeBreak: ['H1w1', 'L1w1', ...letter.beforeBreak] };
    await showLetter(doc);
    await page(`window.__foliraEditor.raw.commands.setTextSelection({ from: 3, to: 5 })`);
    for (let i = 0; i < 5; i++) await page(`document.dispatchEvent(new KeyboardEvent('keydown', { key: '=', ctrlKey: true, bubbles: true }))`);
    await driver.wait(() => page(`return document.querySelector('.status-bar__zoom-readout').textContent === '150%'`), 5000);
    assert.equal(await page(`return document.documentElement.dataset.theme`), 'dark');

    const pdf = await printToPdf('dark-zoomed.pdf');
    try {
      // The zoom only scales the window's page: the print lays out as at 100%.
      const pages = assertWholeLetter(pdf, withExtras, 20);
      assert.equal(pages.length, 3);
      const pixels = firstPagePixels(pdf, folder);
      const coloured = pixels.filter(([r, g, b]) => Math.max(r, g, b) - Math.min(r, g, b) > 24);
      assert.equal(coloured.length, 0, `no coloured pixel (cursor, selection, accent); found ${coloured.length}`);
      const darkest = pixels.reduce((least, [r, g, b]) => Math.min(least, r + g + b), 765);
      assert.ok(darkest < 60, `the text is black (darkest pixel sum ${darkest})`);
      const white = pixels.filter(([r, g, b]) => r + g + b === 765).length;
      assert.ok(white > pixels.length * 0.8, 'the sheet is white');
    } finally {
      await page(`document.dispatchEvent(new KeyboardEvent('keydown', { key: '0', ctrlKey: true, bubbles: true }))`);
    }
  });

  test('the editor\'s spacer images beside pictures take no room and draw nothing', async () => {
    const square = '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16"/></svg>';
    const dot = `data:image/svg+xml;base64,${Buffer.from(square).toString('base64')}`;
    await showLetter({
      type: 'doc',
      content: [
        { type: 'paragraph', content: [{ type: 'text', text: 'P1w1 ' }, { type: 'image', attrs: { src: dot, wrap: 'inline' } }] },
        { type: 'paragraph', content: [{ type: 'text', text: 'P2w1' }] },
      ],
    });
    const spacers = await page(
      `return [...document.querySelectorAll('.ProseMirror img.ProseMirror-separator')].map((img) => {
         const box = img.getBoundingClientRect();
         return [box.width, box.height];
       })`,
    );
    assert.ok(spacers.length >= 1, 'the editor placed a spacer after the picture');
    assert.deepEqual(spacers, spacers.map(() => [0, 0]));
    const words = printedPages(await printToPdf('spacer.pdf')).flatMap((p) => p.words.map((w) => w.text));
    assert.deepEqual(words, ['P1w1', 'P2w1']);
  });

  test('every sheet after a page break starts at the top margin, also after the break\'s empty paragraph or with a heading', async () => {
    await showLetter({ type: 'doc', content: [{ type: 'paragraph' }] });
    const ctrl = (key) => driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL);
    // A break before a paragraph's first word leaves the break's empty paragraph above that word.
    await driver.actions().sendKeys('P1w1', Key.ENTER, 'P2w1', Key.HOME).perform();
    await ctrl(Key.ENTER).perform();
    await ctrl(Key.END).perform();
    // Breaks at a paragraph's end: text typed into the break's paragraph, then a heading made there.
    await ctrl(Key.ENTER).sendKeys('P3w1').perform();
    await ctrl(Key.ENTER).sendKeys('# H4w1').perform();
    assert.deepEqual(
      await page(`return window.__foliraEditor.raw.getJSON().content.map((node) => node.type + ':' + (node.content?.[0]?.text ?? ''))`),
      ['paragraph:P1w1', 'paragraph:', 'pageBreak:', 'paragraph:', 'paragraph:P2w1', 'pageBreak:', 'paragraph:P3w1', 'pageBreak:', 'heading:H4w1', 'paragraph:', 'paragraph:'],
    );

    const pages = printedPages(await printToPdf('breaks.pdf'));
    assert.deepEqual(pages.map((p) => p.words.map((w) => w.text)), [['P1w1'], ['P2w1'], ['P3w1'], ['H4w1']]);
    const top = (index) => pages[index].words[0].yMin;
    for (const index of [1, 2, 3]) {
      assert.ok(Math.abs(top(index) - top(0)) < 3, `page ${index + 1} starts ${top(index)} pt from the top, page 1 ${top(0)} pt`);
    }
  });

  test('the printed pages match the window\'s breaks: none after a break at the end, a blank page between two breaks in a row', async () => {
    const ctrl = (key) => driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL);
    const shapes = () => page(`return window.__foliraEditor.raw.getJSON().content.map((node) => node.type + ':' + (node.content?.[0]?.text ?? ''))`);
    const cases = [
      {
        name: 'a break at the very end',
        keys: async () => {
          await driver.actions().sendKeys('E1w1').perform();
          await ctrl(Key.ENTER).perform();
        },
        pages: [['E1w1']],
      },
      {
        name: 'two breaks in a row',
        keys: async () => {
          await driver.actions().sendKeys('T1w1').perform();
          await ctrl(Key.ENTER).perform();
          await ctrl(Key.ENTER).sendKeys('T3w1').perform();
        },
        pages: [['T1w1'], [], ['T3w1']],
      },
      {
        name: 'three breaks in a row, the last at the very end',
        keys: async () => {
          await driver.actions().sendKeys('R1w1').perform();
          for (let i = 0; i < 3; i++) await ctrl(Key.ENTER).perform();
        },
        pages: [['R1w1'], [], []],
      },
    ];
    const failures = [];
    for (const [index, { name, keys, pages }] of cases.entries()) {
      await showLetter({ type: 'doc', content: [{ type: 'paragraph' }] });
      await keys();
      const printed = printedPages(await printToPdf(`breaks-${index}.pdf`));
      const words = printed.map((p) => p.words.map((w) => w.text));
      if (JSON.stringify(words) !== JSON.stringify(pages)) failures.push(`${name} (${await shapes()}): ${JSON.stringify(words)}`);
      const tops = printed.filter((p) => p.words.length).map((p) => Math.round(p.words[0].yMin));
      if (tops.some((top) => Math.abs(top - tops[0]) > 3)) failures.push(`${name}: the pages' text starts at ${tops} pt from the top`);
    }
    assert.deepEqual(failures, []);
  });

  test('the print keeps the page\'s sizes, so a table\'s words break inside only where the column cannot hold them', async () => {
    const columns = ['Survival', 'Number', 'Patients', 'Treatment', 'Outcome', 'Follow', 'Median'];
    const longWord = 'Pneumonoultramicroscopicsilicovolcanoconiosis';
    const cell = (type, text) => ({ type, content: [{ type: 'paragraph', content: [{ type: 'text', text }] }] });
    await showLetter({
      type: 'doc',
      content: [
        { type: 'paragraph', content: [{ type: 'text', text: 'Pitch1' }] },
        { type: 'paragraph', content: [{ type: 'text', text: 'Pitch2' }] },
        {
          type: 'table',
          content: [
            { type: 'tableRow', content: columns.map((word) => cell('tableHeader', word)) },
            { type: 'tableRow', content: columns.map((word, i) => cell('tableCell', i === 0 ? longWord : `${word} rate of cases`)) },
          ],
        },
      ],
    });
    // Where the window breaks each word of the table: a word drawn over more than one line is broken inside.
    const onScreen = await page(`
      const range = document.createRange();
      const words = [];
      for (const cell of document.querySelectorAll('.ProseMirror th p, .ProseMirror td p')) {
        const text = cell.firstChild;
        for (const match of text.data.matchAll(/\\S+/g)) {
          range.setStart(text, match.index);
          range.setEnd(text, match.index + match[0].length);
          const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
          words.push({ word: match[0], whole: lines.size === 1 });
        }
      }
      const [first, second] = document.querySelectorAll('.ProseMirror > p');
      return { words, pitch: second.getBoundingClientRect().top - first.getBoundingClientRect().top };
    `);
    const wholeOnScreen = onScreen.words.filter((w) => w.whole).map((w) => w.word);
    assert.ok(wholeOnScreen.length > columns.length, 'most of the table\'s words fit their columns in the window');
    assert.ok(!wholeOnScreen.includes(longWord), 'the long word is broken in the window: the columns are narrow');

    const [sheet] = printedPages(await printToPdf('table.pdf'));
    const printed = sheet.words.map((w) => w.text);
    assert.deepEqual(wholeOnScreen.filter((word) => !printed.includes(word)), [], 'what the window keeps whole, the print keeps whole');
    const pieces = sheet.words.filter((w) => w.text.length > 2 && longWord.includes(w.text)).sort((a, b) => a.yMin - b.yMin);
    assert.ok(pieces.length > 1, 'the word that no column holds is broken');
    assert.equal(pieces.map((w) => w.text).join(''), longWord, 'into pieces that make the word, line by line');

    // A CSS pixel prints as 0.75 pt, as it is measured: the distance between two lines is the window's.
    const top = (word) => sheet.words.find((w) => w.text === word).yMin;
    const pitch = top('Pitch2') - top('Pitch1');
    assert.ok(Math.abs(pitch - onScreen.pitch * 0.75) < 0.3, `two paragraphs ${pitch} pt apart, ${onScreen.pitch} px in the window`);
  });

  test('HTML kept as source prints as the page shows it: line by line, a long line broken inside the margins', async () => {
    const address = `https://example.org/${'harbour'.repeat(20)}.png`;
    await showLetter({
      type: 'doc',
      content: [
        { type: 'htmlBlock', attrs: { html: `<div align="center">\n  <img src="${address}">\n</div>` } },
        { type: 'paragraph', content: [{ type: 'text', text: 'S1w1 ' }, { type: 'htmlInline', attrs: { html: '<kbd>' } }, { type: 'text', text: 'S1w2' }, { type: 'htmlInline', attrs: { html: '</kbd>' } }] },
      ],
    });
    const [sheet, ...more] = printedPages(await printToPdf('source.pdf'));
    assert.equal(more.length, 0);
    const top = (word) => sheet.words.find((w) => w.text === word)?.yMin;
    const lines = ['<div', '<img', '</div>', 'S1w1'].map(top);
    assert.ok(lines.every((y, i) => i === 0 || y > lines[i - 1] + 1), `each line of the source on a line of its own: ${lines}`);
    const words = sheet.words.map((w) => w.text);
    assert.deepEqual(words.slice(words.indexOf('S1w1')), ['S1w1', '<kbd>', 'S1w2', '</kbd>'], 'the inline source prints among the words');
    const pieces = sheet.words.filter((w) => w.yMin > top('<img') - 1 && w.yMin < top('</div>') - 1).map((w) => w.text);
    assert.ok(pieces.length > 2, `the long line breaks: ${pieces}`);
    assert.equal(pieces.join('').replace(/^<img/, ''), `src="${address}">`, 'into pieces that make the line');
    const margin = 20 * POINTS_PER_MM;
    const outside = sheet.words.filter((w) => w.xMin < margin - EDGE_TOLERANCE_PT || w.xMax > sheet.width - margin + EDGE_TOLERANCE_PT);
    assert.deepEqual(outside.map((w) => w.text), [], 'no line runs into a margin');
  });

  test('two prints asked for at once both write the whole document, one after the other', async () => {
    const letter = threePageLetter();
    await showLetter(letter.doc);
    const files = [join(folder, 'first.pdf'), join(folder, 'second.pdf')];
    const outcomes = await page(
      `return Promise.all(arguments[0].map((path) => window.__foliraApp.printToPdf(path).then(() => 'printed', (error) => String(error))))`,
      files,
    );
    assert.deepEqual(outcomes, ['printed', 'printed']);
    for (const pdf of files) assert.equal(assertWholeLetter(pdf, letter, 20).length, 3, pdf);
  });

  test('printing to a file refuses a path it cannot write as given', async () => {
    for (const [path, refusal] of [
      ['', /^no path to print to$/],
      [join(folder, 'a\u0000b.pdf'), /contains a NUL character/],
      ['relative.pdf', /not absolute/],
      [folder, /not a regular file/],
      [join(folder, 'absent', 'x.pdf'), /^could not print to /],
    ]) {
      const outcome = await page(`return window.__foliraApp.printToPdf(arguments[0]).then(() => 'printed', (error) => String(error))`, path);
      assert.match(outcome, refusal, JSON.stringify(path));
    }
    assert.equal(existsSync(join(folder, 'a')), false, 'nothing is written at the path cut at the NUL');
  });

  // Last: the options last while the window is open.
  test('after Print Setup chose Letter, landscape and 10 mm, the print takes that sheet and those margins', async () => {
    const letter = threePageLetter();
    await showLetter(letter.doc);
    // The view under automation does not print on the page's request; the file print below stands for it.
    await page('window.print = () => {}');
    await driver.findElement(By.xpath(`//button[contains(@class,'menu-item__button')][normalize-space()='File']`)).click();
    await driver.findElement(By.xpath(`//*[contains(@class,'menu-dropdown__item')][./*[1][normalize-space()='Print Setup...'] or normalize-space(text())='Print Setup...']`)).click();
    await driver.findElement(By.css('#print-options-paper option[value="Letter"]')).click();
    await driver.findElement(By.css('select:not(#print-options-paper) option[value="landscape"]')).click();
    const margin = await driver.findElement(By.css('.print-options input[type="number"]'));
    await margin.clear();
    await margin.sendKeys('10');
    await driver.findElement(By.xpath(`//button[contains(@class,'size-dialog__btn')][normalize-space()='Print']`)).click();
    await driver.wait(() => page(`return !document.querySelector('.print-options')`), 5000);

    const pdf = await printToPdf('letter-landscape.pdf');
    const paper = paperOf(pdf);
    assert.equal(paper.name, 'letter');
    assert.deepEqual([Math.round(paper.width), Math.round(paper.height)], [792, 612]);
    assertWholeLetter(pdf, letter, 10);
  });
});
