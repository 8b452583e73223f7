// Printing as a user does: the product build, which alone prints on the page's own request, in a window under
// a window manager, driven by X input through the desktop's print dialog. What counts is the file the dialog
// writes and, afterwards, the window's own pixels: the window must go on drawing what the user does.

import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  findWindows,
  grabWindow,
  launchDirect,
  makeProfile,
  newWindow,
  pressKeyIn,
  PRODUCT_BINARY,
  startWindowManager,
  visibleWindows,
  windowGone,
  xdotool,
} from './harness.mjs';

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
});
