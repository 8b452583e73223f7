// Printing as a user does: the product build, which alone prints on the page's own request, in a window under
// a window manager, driven by X input through the desktop's print dialog. What counts is the file the dialog
// writes and, afterwards, the window's own pixels: the window must go on drawing what the user does.

import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  answerFileDialog,
  findWindows,
  grabWindow,
  launchDirect,
  makeProfile,
  newWindow,
  pressKeyIn,
  PRODUCT_BINARY,
  startWindowManager,
  visibleWindows,
  webProcessOf,
  windowGone,
  xdotool,
} from './harness.mjs';
import { POINTS_PER_MM, pdfPaper, printedPages } from './printed-pdf.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Polls `probe` until it answers something truthy; that answer, or null past the bound. */
async function waitFor(probe, timeoutMs = 20000) {
  for (const deadline = Date.now() + timeoutMs; ; await sleep(100)) {
    const answer = await probe();
    if (answer || Date.now() > deadline) return answer || null;
  }
}

/** The window's title with a new document, and once it holds unsaved text. */
const TITLE = 'Untitled \u2014 QIRO Folira';
const TITLE_WHILE_UNSAVED = 'Untitled \u2022 \u2014 QIRO Folira';

const isWhite = ([r, g, b]) => r === 255 && g === 255 && b === 255;
/** Text on the sheet: dark and grey (the caret and the selection are coloured). */
const isInk = ([r, g, b]) => r + g + b < 384 && Math.max(r, g, b) - Math.min(r, g, b) < 40;
/** The caret, in the accent colour, drawn only while the editor has the focus. */
const isCaret = ([r, g, b]) => r < 120 && g > 150 && b > 180;
/** The red of a destructive question's button. */
const isRed = ([r, g, b]) => r > 150 && g < 90 && b < 80;

/** The points [x, y] of `area` (the whole grab when absent) whose colour passes `test`. */
function* pointsWhere(image, test, area = { left: 0, top: 0, right: image.width - 1, bottom: image.height - 1 }) {
  for (let y = area.top; y <= area.bottom; y++) {
    for (let x = area.left; x <= area.right; x++) if (test(image.at(x, y), x, y)) yield [x, y];
  }
}

const count = (points) => [...points].length;

/** The white sheet of the document page in a grab of the window: the white area around the window's centre. */
function paperOf(image) {
  const cx = Math.floor(image.width / 2);
  const cy = Math.floor(image.height / 2);
  if (!isWhite(image.at(cx, cy))) return null;
  let left = cx;
  let right = cx;
  let top = cy;
  let bottom = cy;
  while (left > 0 && isWhite(image.at(left - 1, cy))) left--;
  while (right < image.width - 1 && isWhite(image.at(right + 1, cy))) right++;
  // Beside the text column, so no line of the document stops the scan.
  const x = left + 8;
  while (top > 0 && isWhite(image.at(x, top - 1))) top--;
  while (bottom < image.height - 1 && isWhite(image.at(x, bottom + 1))) bottom++;
  return { left, right, top, bottom };
}

/** An empty page's ink: the caret and the grey placeholder's edges darken a few pixels; a typed word darkens dozens. */
const EMPTY_PAGE_INK = 20;

/** How many pixels differ between two grabs of the same window, in the whole window or in `area`. */
function changedPixels(a, b, area) {
  const differs = ([r1, g1, b1], x, y) => {
    const [r2, g2, b2] = b.at(x, y);
    return Math.abs(r1 - r2) + Math.abs(g1 - g2) + Math.abs(b1 - b2) > 48;
  };
  return count(pointsWhere(a, differs, area));
}

/** A grab of the window once it has stopped changing (but for the blinking caret). */
async function settledGrab(window) {
  let last = grabWindow(window);
  for (let i = 0; i < 50; i++) {
    await sleep(100);
    const now = grabWindow(window);
    if (changedPixels(last, now) < 100) return now;
    last = now;
  }
  return last;
}

/** The middle of the red button of a destructive question that the window shows, or null. */
function redButtonOf(image) {
  const points = [...pointsWhere(image, isRed)];
  if (points.length < 200) return null;
  const middle = (axis) => Math.round(points.reduce((sum, point) => sum + point[axis], 0) / points.length);
  return { x: middle(0), y: middle(1) };
}

function pdfText(pdf) {
  const result = spawnSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
  return result.status === 0 ? result.stdout.replace(/\s+/g, ' ') : null;
}

// The renderer a virtual machine or remote desktop gets, and the one the other window tests use.
const RENDERERS = {
  'the DMABUF renderer': { defaultRenderer: true },
  'the shared-memory renderer': { defaultRenderer: false },
};

describe('printing through the desktop print dialog', () => {
  let windowManager;
  before(async () => {
    windowManager = await startWindowManager();
  });
  after(() => windowManager?.stop());

  /** The product in a window of its own, its working folder empty; resolves once the page shows its sheet. */
  async function launchProduct(renderer) {
    const folder = mkdtempSync(join(tmpdir(), 'folira-print-dialog-'));
    const profile = makeProfile(RENDERERS[renderer]);
    const app = await launchDirect({ binary: PRODUCT_BINARY, attach: false, profile, cwd: folder });
    const [window] = await findWindows(`^${TITLE}$`, 60000);
    assert.ok(window, 'the window opened');
    // The splash goes once the page is up: then the sheet shows.
    const paper = await waitFor(() => paperOf(grabWindow(window)), 60000);
    assert.ok(paper, 'the window shows the document page');
    return {
      app,
      window,
      paper,
      folder,
      ink: () => count(pointsWhere(grabWindow(window), isInk, paper)),
      async stop() {
        await app.stop();
        profile.remove();
        rmSync(folder, { recursive: true, force: true });
      },
    };
  }

  /** A click on the empty page puts the cursor there (its caret shows); the first words typed are drawn. */
  async function startWriting(product, text) {
    const { left, right, top } = product.paper;
    xdotool(['windowfocus', '--sync', product.window]);
    xdotool(['mousemove', '--window', product.window, String(Math.round((left + right) / 2)), String(top + 120), 'click', '1']);
    const caret = () => !pointsWhere(grabWindow(product.window), isCaret, product.paper).next().done;
    assert.ok(await waitFor(caret), 'the click puts the cursor on the page');
    await assertTypingDraws(product, text, 'on the empty page');
  }

  /** Types at the cursor and waits for the sheet to show the new text. */
  async function assertTypingDraws(product, text, what) {
    const before = product.ink();
    pressKeyIn(product.window, 'End');
    xdotool(['type', '--delay', '20', text]);
    const drawn = await waitFor(() => product.ink() > before + 5 * text.replace(/\s/g, '').length);
    assert.ok(drawn, `${what}: typed text is drawn (ink ${before} before, ${product.ink()} after)`);
  }

  /**
   * File, the menu bar's first item, at the window's top left: its list opens below it, over the toolbars
   * and the area left of the page, and Escape closes it.
   */
  async function assertMenuOpens(product, what) {
    const below = { left: 0, top: 40, right: product.paper.left - 1, bottom: 240 };
    xdotool(['mousemove', '--window', product.window, '20', '14']);
    const closed = await settledGrab(product.window);
    xdotool(['click', '1']);
    const opened = await waitFor(() => changedPixels(closed, grabWindow(product.window), below) > 2000);
    assert.ok(opened, `${what}: the File menu opens`);
    pressKeyIn(product.window, 'Escape');
    const gone = await waitFor(() => changedPixels(closed, grabWindow(product.window), below) < 100);
    assert.ok(gone, `${what}: the File menu closes`);
  }

  /** Ctrl+N asks about the unsaved text with a red Discard button; choosing it leaves an empty sheet. */
  async function assertNewClearsThePage(product, what) {
    pressKeyIn(product.window, 'ctrl+n');
    const discard = await waitFor(() => redButtonOf(grabWindow(product.window)));
    assert.ok(discard, `${what}: New asks about the unsaved text`);
    xdotool(['mousemove', '--window', product.window, String(discard.x), String(discard.y), 'click', '1']);
    assert.ok(await waitFor(() => product.ink() <= EMPTY_PAGE_INK), `${what}: the page is empty after New`);
    assert.deepEqual(await findWindows(`^${TITLE}$`), [product.window], 'the title has no unsaved mark');
  }

  /** Ctrl+P, then in the dialog either "Print to File" (its one printer here) and Print, or Escape. */
  async function useTheDialog(product, answer) {
    pressKeyIn(product.window, 'ctrl+p');
    const [dialog] = await findWindows('^Print$', 30000);
    assert.ok(dialog, 'Ctrl+P opens the print dialog');
    // The dialog lists its printers a moment after it shows: Print answers only once one is chosen.
    for (let attempt = 1; attempt <= 5; attempt++) {
      if (answer === 'print') {
        pressKeyIn(dialog, 'Down');
        pressKeyIn(dialog, 'alt+p');
      } else {
        pressKeyIn(dialog, 'Escape');
      }
      if (await windowGone('^Print$', 5000)) return;
    }
    assert.fail('the print dialog did not close');
  }

  /** The file the dialog wrote in the working folder, read once it holds `words`; removed, so the next print asks nothing. */
  async function takePrintedFile(product, words) {
    const pdf = join(product.folder, 'output.pdf');
    const text = await waitFor(() => existsSync(pdf) && pdfText(pdf), 30000);
    assert.ok(text, 'the dialog wrote output.pdf in the working folder');
    for (const word of words) assert.ok(text.includes(word), `the printed file holds "${word}": ${text}`);
    rmSync(pdf);
  }

  for (const renderer of Object.keys(RENDERERS)) {
    test(`with ${renderer}, the window draws after printing to a file, and again after a second print`, async () => {
      const product = await launchProduct(renderer);
      try {
        await startWriting(product, 'Printed letter');

        await useTheDialog(product, 'print');
        await takePrintedFile(product, ['Printed letter']);
        await assertTypingDraws(product, ' after one', 'after one print');
        await assertMenuOpens(product, 'after one print');

        await useTheDialog(product, 'print');
        await takePrintedFile(product, ['Printed letter after one']);
        await assertTypingDraws(product, ' and two', 'after two prints');
        await assertMenuOpens(product, 'after two prints');
        await assertNewClearsThePage(product, 'after two prints');
      } finally {
        await product.stop();
      }
    });

    test(`with ${renderer}, the window draws after the print dialog was cancelled`, async () => {
      const product = await launchProduct(renderer);
      try {
        await startWriting(product, 'Unprinted letter');

        await useTheDialog(product, 'cancel');
        assert.equal(existsSync(join(product.folder, 'output.pdf')), false, 'nothing was printed');
        await assertTypingDraws(product, ' kept', 'after cancelling');
        await assertMenuOpens(product, 'after cancelling');
        await assertNewClearsThePage(product, 'after cancelling');
      } finally {
        await product.stop();
      }
    });
  }

  test('a print the system cannot write says so in a message over the window, which draws on', async () => {
    const product = await launchProduct('the shared-memory renderer');
    try {
      // The dialog's file is a folder of that name: the system cannot write it.
      mkdirSync(join(product.folder, 'output.pdf'));
      await startWriting(product, 'Unwritten letter');
      pressKeyIn(product.window, 'ctrl+p');
      const [dialog] = await findWindows('^Print$', 30000);
      assert.ok(dialog, 'Ctrl+P opens the print dialog');
      let question = null;
      for (let attempt = 1; attempt <= 5 && !question; attempt++) {
        const shown = visibleWindows();
        pressKeyIn(dialog, 'Down');
        pressKeyIn(dialog, 'alt+p');
        question = await newWindow(shown, '^Print$', 5000);
      }
      assert.ok(question, 'the dialog asks before replacing output.pdf');
      const shown = visibleWindows();
      pressKeyIn(question, 'alt+r');
      assert.ok(await windowGone('^Print$', 30000), 'the print dialog closes');

      const message = await newWindow(shown, `^${TITLE_WHILE_UNSAVED}$`, 30000);
      assert.ok(message, 'a message says the document was not printed');
      assert.deepEqual(
        await findWindows(`^${TITLE_WHILE_UNSAVED}$`).then((ids) => ids.sort()),
        [product.window, message].sort(),
        'the message stands over the window, under its title',
      );
      pressKeyIn(message, 'Return');
      assert.ok(await waitFor(() => !visibleWindows().includes(message)), 'OK closes the message');
      await assertTypingDraws(product, ' still here', 'after the failed print');
    } finally {
      await product.stop();
    }
  });

  /** Paragraphs enough that their print takes seconds: keys pressed just after Print reach the window while it prints. */
  const LONG_PARAGRAPHS = 10000;

  /** A text file of `count` paragraphs of five words each, "P{n}w1" to "P{n}w5", in the product's working folder. */
  function writeParagraphs(product, name, count) {
    const path = join(product.folder, name);
    const paragraphs = Array.from({ length: count }, (_, i) => Array.from({ length: 5 }, (_, j) => `P${i + 1}w${j + 1}`).join(' '));
    writeFileSync(path, paragraphs.join('\n\n') + '\n');
    return { path, words: count * 5, first: 'P1w1', last: `P${count}w5` };
  }

  /** File > Open with Ctrl+O, the path typed into the chooser; resolves once the title names the file. */
  async function openFile(product, path, title) {
    pressKeyIn(product.window, 'ctrl+o');
    await answerFileDialog('Open', path);
    assert.deepEqual(await findWindows(`^${title}$`, 60000), [product.window], `the window shows ${path}`);
  }

  /** The words of the file the dialog wrote, once it holds `count` of them (null past the bound); the file is removed. */
  async function takePrintedWords(product, count) {
    const pdf = join(product.folder, 'output.pdf');
    const text = await waitFor(() => existsSync(pdf) && (pdfText(pdf)?.trim().split(' ').length ?? 0) >= count && pdfText(pdf), 60000);
    if (existsSync(pdf)) rmSync(pdf);
    return text ? text.trim().split(' ') : null;
  }

  /**
   * Ctrl+P (or `ask` in its place); in the dialog its one printer is chosen once the list has settled, then `choose`
   * sets the rest with keys and leaves the dialog on its General tab; Print. Resolves once the file is written,
   * with its pages and paper.
   */
  async function printWithChoices(product, choose, ask = () => pressKeyIn(product.window, 'ctrl+p')) {
    await ask();
    const [dialog] = await findWindows('^Print$', 30000);
    assert.ok(dialog, 'the print dialog opens');
    await settledGrab(dialog);
    pressKeyIn(dialog, 'Down');
    await choose(dialog);
    pressKeyIn(dialog, 'alt+p');
    assert.ok(await windowGone('^Print$', 10000), 'Print closes the dialog');
    const pdf = join(product.folder, 'output.pdf');
    assert.ok(await waitFor(() => existsSync(pdf) && pdfText(pdf), 30000), 'the dialog wrote output.pdf');
    const pages = printedPages(pdf);
    const paper = pdfPaper(pdf);
    rmSync(pdf);
    return { pages, paper };
  }

  /** Where the dialog's tabs stand in it, left of its top. */
  const GENERAL_TAB = '45,18';
  const PAGE_SETUP_TAB = '145,18';

  /** Keys pressed one after another in the dialog ("type:" text, "click:" a point), each after the dialog has drawn the last. */
  async function pressInDialog(dialog, ...keys) {
    for (const key of keys) {
      if (key.startsWith('type:')) {
        xdotool(['windowfocus', '--sync', dialog]);
        xdotool(['type', '--delay', '20', key.slice(5)]);
      } else if (key.startsWith('click:')) {
        xdotool(['mousemove', '--window', dialog, ...key.slice(6).split(','), 'click', '1']);
      } else {
        pressKeyIn(dialog, key);
      }
      await settledGrab(dialog);
    }
  }

  /**
   * On the dialog's Page Setup tab (its mnemonics work only there): `keys`, then back to General, where Alt+P prints.
   * The tabs are clicked: the printer list and the drop-down lists take Ctrl+Page Up and Down for themselves.
   */
  const onPageSetupTab = (...keys) => (dialog) => pressInDialog(dialog, `click:${PAGE_SETUP_TAB}`, ...keys, `click:${GENERAL_TAB}`);

  /** Every word inside the margins of its sheet, and the text starting at the left and top margins. */
  function assertWithinMargins(pages, marginMm) {
    const margin = marginMm * POINTS_PER_MM;
    const tolerance = 1.5;
    for (const [index, { width, height, words }] of pages.entries()) {
      const outside = words.filter(
        (w) => w.xMin < margin - tolerance || w.yMin < margin - tolerance || w.xMax > width - margin + tolerance || w.yMax > height - margin + tolerance,
      );
      assert.deepEqual(outside.map((w) => w.text), [], `page ${index + 1}: no word in a margin`);
    }
    const [first] = pages;
    assert.ok(first.words.length > 0, 'the first page holds words');
    const left = Math.min(...first.words.map((w) => w.xMin));
    assert.ok(Math.abs(left - margin) < tolerance, `the text starts ${left} pt from the left edge, the margin is ${margin} pt`);
    const top = Math.min(...first.words.map((w) => w.yMin));
    assert.ok(top >= margin - tolerance && top < margin + 12, `the first line stands ${top} pt from the top edge, the margin is ${margin} pt`);
  }

  /** Lines long enough to wrap on any sheet: each word names its line and place. */
  const LINES = Array.from({ length: 3 }, (_, i) => Array.from({ length: 24 }, (_, j) => `L${i + 1}w${j + 1}`).join(' '));

  /** Types the lines, one paragraph each, and waits for the page to draw them. */
  async function writeLines(product) {
    await startWriting(product, LINES[0]);
    for (const line of LINES.slice(1)) {
      pressKeyIn(product.window, 'Return');
      await assertTypingDraws(product, line, 'a further line');
    }
  }

  const allWords = (pages) => pages.flatMap((p) => p.words.map((w) => w.text));

  for (const renderer of Object.keys(RENDERERS)) {
    test(`with ${renderer}, a second and third Ctrl+P while a long document prints are refused with a word, and the page, the document and the file stay whole`, async () => {
      const product = await launchProduct(renderer);
      try {
        const long = writeParagraphs(product, 'long.txt', LONG_PARAGRAPHS);
        await openFile(product, long.path, 'long \u2014 QIRO Folira');
        const webProcess = webProcessOf(product.app.child.pid);
        assert.ok(webProcess, 'the page has its process');

        await useTheDialog(product, 'print');
        const shown = visibleWindows();
        pressKeyIn(product.window, 'ctrl+p');
        pressKeyIn(product.window, 'ctrl+p');
        const refusal = await newWindow(shown, '^long \u2014 QIRO Folira$', 20000);
        assert.ok(refusal, 'a message says that the document is still being printed');
        pressKeyIn(product.window, 'ctrl+p');
        assert.equal(xdotool(['getwindowname', refusal]).stdout.trim(), 'long \u2014 QIRO Folira', 'the message stands over the window');

        const words = await takePrintedWords(product, long.words);
        assert.ok(words, 'the first print wrote its file');
        assert.equal(words.length, long.words, 'every word of the document is in the file');
        assert.deepEqual([words[0], words.at(-1)], [long.first, long.last]);

        pressKeyIn(refusal, 'Return');
        assert.ok(await waitFor(() => !visibleWindows().includes(refusal)), 'OK closes the message');
        assert.equal(webProcessOf(product.app.child.pid), webProcess, 'the page kept its process');
        assert.equal((await findWindows('^Print$', 0)).length, 0, 'no print was queued behind the refused ones');
        assert.deepEqual(await findWindows('^long \u2014 QIRO Folira$'), [product.window], 'one message only, and the document unchanged');

        // The window draws, and what is typed now prints with all the rest.
        const { left, right, top } = product.paper;
        xdotool(['mousemove', '--window', product.window, String(Math.round((left + right) / 2)), String(top + 40), 'click', '1']);
        await assertTypingDraws(product, ' Typedw1', 'after the refused prints');
        await useTheDialog(product, 'print');
        const again = await takePrintedWords(product, long.words + 1);
        assert.ok(again?.includes('Typedw1'), 'the typed word prints');
        assert.equal(again.length, long.words + 1);
      } finally {
        await product.stop();
      }
    });
  }

  test('closing the window right after Print waits for the print: the whole file is written, then the program ends', async () => {
    const product = await launchProduct('the shared-memory renderer');
    try {
      const long = writeParagraphs(product, 'long.txt', LONG_PARAGRAPHS);
      await openFile(product, long.path, 'long \u2014 QIRO Folira');
      await useTheDialog(product, 'print');
      pressKeyIn(product.window, 'alt+F4');
      const { code, signal } = await product.app.waitForExit();
      assert.deepEqual({ code, signal }, { code: 0, signal: null }, 'the program ends normally');
      const words = await takePrintedWords(product, long.words);
      assert.equal(words?.length, long.words, 'the file holds every word of the document');
    } finally {
      await product.stop();
    }
  });

  test('Print Setup\'s Letter, landscape and 10 mm print the text on Letter landscape sheets within 10 mm margins', async () => {
    const product = await launchProduct('the shared-memory renderer');
    try {
      await writeLines(product);
      const throughPrintSetup = async () => {
        // File > Print Setup..., the menu's seventh entry while the recent list is empty.
        xdotool(['mousemove', '--window', product.window, '20', '14', 'click', '1']);
        await settledGrab(product.window);
        xdotool(['mousemove', '--window', product.window, '50', '200', 'click', '1']);
        await settledGrab(product.window);
        // The dialog holds the focus: paper, orientation (both chosen by their first letter), margin, Cancel, Print.
        for (const key of ['Tab', 'type:U', 'Tab', 'type:L', 'Tab', 'ctrl+a', 'type:10', 'Tab', 'Tab', 'Return']) {
          if (key.startsWith('type:')) xdotool(['type', '--delay', '20', key.slice(5)]);
          else pressKeyIn(product.window, key);
        }
      };
      const { pages, paper } = await printWithChoices(product, async () => {}, throughPrintSetup);
      assert.deepEqual([paper.name, Math.round(paper.width), Math.round(paper.height)], ['letter', 792, 612]);
      assert.deepEqual(allWords(pages), LINES.join(' ').split(' '), 'every word prints, in order');
      assertWithinMargins(pages, 10);
    } finally {
      await product.stop();
    }
  });

  test('the dialog\'s own choices of orientation and paper keep the page\'s margins', async () => {
    const product = await launchProduct('the shared-memory renderer');
    try {
      await writeLines(product);
      const a4 = (paper) => paper.name === 'A4' && Math.round(paper.width) === 595 && Math.round(paper.height) === 842;
      const cases = [
        // Alt+I: the orientation; Home and Down: its second choice, landscape.
        {
          name: 'landscape',
          choose: onPageSetupTab('alt+i', 'Home', 'Down'),
          sheet: (paper) => paper.name === 'A4' && Math.round(paper.width) === 842 && Math.round(paper.height) === 595,
        },
        // The paper size, just before the orientation: the one the dialog lists after A4, whichever that is.
        { name: 'the next paper size', choose: onPageSetupTab('alt+i', 'shift+Tab', 'Down'), sheet: (paper) => !a4(paper) },
      ];
      for (const { name, choose, sheet } of cases) {
        const printed = await printWithChoices(product, choose);
        assert.ok(sheet(printed.paper), `${name}: the sheet is the dialog's: ${JSON.stringify(printed.paper)}`);
        assert.ok(printed.pages.every((p) => p.width === printed.pages[0].width && p.height === printed.pages[0].height), `${name}: every sheet alike`);
        assert.deepEqual(allWords(printed.pages), LINES.join(' ').split(' '), `${name}: every word prints, in order`);
        assertWithinMargins(printed.pages, 20);
      }
    } finally {
      await product.stop();
    }
  });

  test('two copies of pages 2 to 3 come in sets when Collate is ticked and page by page when it is not', async () => {
    const product = await launchProduct('the shared-memory renderer');
    try {
      await startWriting(product, 'C1w1');
      // Each break moves the cursor a sheet further down, out of the part of the page the window shows.
      for (const word of ['C2w1', 'C3w1', 'C4w1']) {
        pressKeyIn(product.window, 'ctrl+Return');
        xdotool(['type', '--delay', '20', word]);
      }
      // Alt+E: a page range; Alt+S: the copies, and before them the range's field. Alt+O, which the Page Setup tab
      // shares, only reaches Collate (ticked at first), and Space unticks it.
      const rangeAndCopies = ['alt+e', 'alt+s', 'ctrl+a', 'type:2', 'shift+Tab', 'ctrl+a', 'type:2-3'];
      const cases = [
        { collate: 'ticked', keys: rangeAndCopies, order: ['C2w1', 'C3w1', 'C2w1', 'C3w1'] },
        { collate: 'unticked', keys: [...rangeAndCopies, 'alt+o', 'space'], order: ['C2w1', 'C2w1', 'C3w1', 'C3w1'] },
      ];
      for (const { collate, keys, order } of cases) {
        const { pages } = await printWithChoices(product, (dialog) => pressInDialog(dialog, ...keys));
        assert.deepEqual(pages.map((p) => p.words.map((w) => w.text).join(' ')), order, `Collate ${collate}`);
      }
    } finally {
      await product.stop();
    }
  });
});
