// The image tools in the real window, driven by real pointer and key input: the resize
// and rotate overlay, the image's right-click menu, and its file actions through the
// native dialogs.

import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { By, Key, Origin, until } from 'selenium-webdriver';
import { answerFileDialog, ensureDisplay, launchApp } from './harness.mjs';

const FIXTURES = join(dirname(fileURLToPath(import.meta.url)), '../../src/file/fixtures');
const PNG = readFileSync(join(FIXTURES, 'picture.png'));
const JPEG = readFileSync(join(FIXTURES, 'picture.jpg'));
const dataUrl = (mime, bytes) => `data:${mime};base64,${bytes.toString('base64')}`;

let app;
let driver;
let folder;

const run = (script, ...args) => driver.executeScript(script, ...args);
const attrs = () => run('return window.__foliraEditor.getActiveImageAttrs();');
// Counted in the page: a menu that closes while the driver looks it up would be a stale handle.
const menusShown = () => run('return document.querySelectorAll(".img-ctx").length;');
const previewProperties = () =>
  run(`const style = document.documentElement.style;
       return [style.getPropertyValue('--folira-img-preview-scale-x'), style.getPropertyValue('--folira-img-preview-scale-y')];`);

before(async () => {
  app = await launchApp();
  driver = app.driver;
  folder = join(app.profile.home, 'Pictures');
  mkdirSync(folder);
});

after(async () => {
  await app?.close();
});

beforeEach(async () => {
  await driver.actions().clear();
  await run(`document.querySelector('.editor-host').style.removeProperty('--folira-zoom');
             document.querySelector('.editor-host').scrollTo(0, 0);`);
  await driver.actions().sendKeys(Key.ESCAPE).perform();
});

/** Shows a document of text and images (attribute records) and selects the first image with a click. */
async function showImages(...images) {
  await run(
    `window.__foliraEditor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph', content: [
       { type: 'text', text: 'Before the picture ' },
       ...arguments[0].map((attrs) => ({ type: 'image', attrs })) ] }] });`,
    images.map((image) => ({ src: dataUrl('image/png', PNG), ...image })),
  );
  const image = await driver.findElement(By.css('.ProseMirror img'));
  await driver.actions().move({ origin: image, x: nextClickOffset() }).click().perform();
  await driver.wait(() => run('return !!document.querySelector(".img-resize-overlay");'), 5000).catch(async (error) => {
    const state = await run(`const s = window.__foliraEditor.getSelection();
      return [s.from, s.to, window.__foliraEditor.isImageSelected(), document.querySelector('.ProseMirror-selectednode')?.tagName,
        document.activeElement?.className, document.querySelector('.ProseMirror img')?.getBoundingClientRect().toJSON()];`);
    error.message = `the overlay does not show: ${JSON.stringify(state)}`;
    throw error;
  });
  return image;
}

// Clicks less than 500 ms apart and close together count as a double click in the editor
// (whichever the button); successive clicks land apart so each is a single one.
let clicks = 0;
const nextClickOffset = () => [-16, 0, 16][clicks++ % 3];
/** Waits until the page has drawn the frames after a change: the overlay follows the image frame by frame. */
const framesDrawn = () => run('await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));');
const RIGHT_CLICK_OFFSET = { x: 8, y: 10 };

const handle = (kind) => driver.findElement(By.css(`.img-resize-overlay [data-handle="${kind}"]`));

/** Presses on a handle, moves by (dx, dy) in steps, and releases, as a user's drag does. */
async function dragHandle(kind, dx, dy, { shift = false } = {}) {
  let actions = driver.actions();
  if (shift) actions = actions.keyDown(Key.SHIFT);
  actions = actions.move({ origin: await handle(kind) }).press();
  for (const part of [0.5, 0.5]) actions = actions.move({ origin: Origin.POINTER, x: Math.round(dx * part), y: Math.round(dy * part) });
  actions = actions.release();
  if (shift) actions = actions.keyUp(Key.SHIFT);
  await actions.perform();
}

async function pressCtrl(key) {
  await driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL).perform();
}

describe('resize overlay', () => {
  test('eight handles and the rotate control sit on the selected image and follow it as the page scrolls', async () => {
    await showImages({ width: 200, height: 100 });
    const placed = await run(`
      const box = document.querySelector('.ProseMirror img').getBoundingClientRect();
      const centres = [...document.querySelectorAll('.img-resize-overlay__handle')].map((h) => {
        const r = h.getBoundingClientRect();
        return [h.dataset.handle, Math.round(r.left + r.width / 2 - box.left), Math.round(r.top + r.height / 2 - box.top)];
      });
      return centres;`);
    assert.deepEqual(placed, [
      ['nw', 0, 0], ['n', 100, 0], ['ne', 200, 0], ['e', 200, 50],
      ['se', 200, 100], ['s', 100, 100], ['sw', 0, 100], ['w', 0, 50],
    ]);
    const gap = () => run(`
      const image = document.querySelector('.ProseMirror img').getBoundingClientRect();
      const overlay = document.querySelector('.img-resize-overlay').getBoundingClientRect();
      return [overlay.top - image.top, overlay.left - image.left];`);
    await run(`document.querySelector('.editor-host').scrollBy(0, 40);`);
    await driver.wait(async () => (await gap()).every((d) => d === 0), 2000, 'the overlay follows the scrolled image');
  });

  test('over a selected image the idle window asks for no frames, and the overlay still follows a zoom', async () => {
    await showImages({ width: 200, height: 100 });
    // Every frame the page asks for from now on, until it has run or been cancelled.
    await run(`
      const pending = (window.__pendingFrames = new Set());
      const [request, cancel] = (window.__frameFunctions = [window.requestAnimationFrame, window.cancelAnimationFrame]);
      window.requestAnimationFrame = (callback) => {
        const id = request.call(window, (time) => { pending.delete(id); callback(time); });
        pending.add(id);
        return id;
      };
      window.cancelAnimationFrame = (id) => { pending.delete(id); cancel.call(window, id); };`);
    const idle = () => driver.wait(() => run('return window.__pendingFrames.size === 0;'), 5000, 'the page keeps asking for frames');
    try {
      await idle();
      await run(`document.querySelector('.editor-host').style.setProperty('--folira-zoom', '1.5');`);
      const gap = () => run(`
        const image = document.querySelector('.ProseMirror img').getBoundingClientRect();
        const overlay = document.querySelector('.img-resize-overlay').getBoundingClientRect();
        return [overlay.width - image.width, overlay.top - image.top, overlay.left - image.left].map((d) => Math.round(d));`);
      await driver.wait(async () => (await gap()).every((d) => d === 0), 2000, 'the overlay follows the zoomed image');
      await idle();
    } finally {
      await run('[window.requestAnimationFrame, window.cancelAnimationFrame] = window.__frameFunctions;');
    }
  });

  const resizes = [
    ['se', 50, 10, false, [280, 140]],
    ['se', 50, 10, true, [250, 110]],
    ['nw', 50, 50, false, [67, 33]],
    ['e', -500, 0, false, [20, 100]],
  ];
  for (const [kind, dx, dy, shift, [width, height]] of resizes) {
    test(`the ${kind} handle of a 200 × 100 image dragged by (${dx}, ${dy})${shift ? ' with Shift' : ''} gives ${width} × ${height}`, async () => {
      await showImages({ width: 200, height: 100 });
      await dragHandle(kind, dx, dy, { shift });
      assert.deepEqual(await attrs().then((a) => [a.width, a.height]), [width, height]);
      assert.equal(await run('return window.__foliraEditor.isImageSelected();'), true);
    });
  }

  test('previews the new size live through the two properties, writes once at mouse-up, and undoes in one step', async () => {
    await showImages({ width: 200, height: 100 });
    await driver.actions().move({ origin: await handle('se') }).press().move({ origin: Origin.POINTER, x: 25, y: 5 })
      .move({ origin: Origin.POINTER, x: 25, y: 5 }).perform();
    assert.deepEqual(await previewProperties(), ['1.4', '1.4']);
    const during = await run(`
      const img = document.querySelector('.ProseMirror img');
      return [getComputedStyle(img).transform, window.__foliraEditor.getActiveImageAttrs().width];`);
    assert.deepEqual(during, ['matrix(1.4, 0, 0, 1.4, 0, 0)', 200], 'the document is untouched during the drag');
    await driver.actions().release().perform();
    assert.deepEqual(await previewProperties(), ['', '']);
    assert.deepEqual(await attrs().then((a) => [a.width, a.height]), [280, 140]);
    await pressCtrl('z');
    assert.deepEqual(await attrs().then((a) => [a.width, a.height]), [200, 100]);
  });

  test('a press and release on a handle without a move changes nothing', async () => {
    await showImages({ width: 200, height: 100 });
    const before = await run('return window.__foliraEditor.getJSON();');
    await driver.actions().move({ origin: await handle('se') }).press().release().perform();
    assert.deepEqual(await run('return window.__foliraEditor.getJSON();'), before);
  });

  test('at 200 % zoom a drag changes the size by half the pointer distance', async () => {
    await showImages({ width: 200, height: 100 });
    await run(`document.querySelector('.editor-host').style.setProperty('--folira-zoom', '2');`);
    await driver.wait(async () => (await run('return document.querySelector(".img-resize-overlay").getBoundingClientRect().width;')) === 400, 5000);
    await dragHandle('e', 10, 0);
    assert.deepEqual(await attrs().then((a) => [a.width, a.height]), [205, 100]);
    await dragHandle('se', 50, 10);
    // Grown by (25 + 5) / ((205 + 100) / 2) of the start size.
    assert.deepEqual(await attrs().then((a) => [a.width, a.height]), [245, 120]);
  });

  test('at 200 % zoom an image without a size starts from its size in the document', async () => {
    await showImages({});
    const natural = await run('return document.querySelector(".ProseMirror img").offsetWidth;');
    await run(`document.querySelector('.editor-host').style.setProperty('--folira-zoom', '2');`);
    await framesDrawn();
    await dragHandle('e', 20, 0);
    assert.equal((await attrs()).width, natural + 10);
  });

  test('the rotate control turns the image about its centre, no snapping, and the slow drag undoes in one step', async () => {
    await showImages({ width: 200, height: 100 });
    const [cx, cy] = await run(`
      const r = document.querySelector('.ProseMirror img').getBoundingClientRect();
      return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];`);
    const at = (x, y) => ({ origin: Origin.VIEWPORT, x: cx + x, y: cy + y });
    // Pauses longer than the history's grouping delay between the moves.
    await driver.actions().move({ origin: await handle('rotate') }).press().move(at(80, 0)).pause(700)
      .move(at(30, 75)).pause(700).move(at(-60, 60)).release().perform();
    assert.equal((await attrs()).rotation, 225);
    const look = await run(`
      const img = document.querySelector('.ProseMirror img');
      return [img.style.transform, getComputedStyle(img).transformOrigin];`);
    assert.deepEqual(look, ['rotate(225deg)', '100px 50px']);
    assert.deepEqual(await previewProperties(), ['', '']);
    await pressCtrl('z');
    assert.equal((await attrs()).rotation, 0);
    assert.equal((await attrs()).width, 200);
  });

  test('straight above the centre is 0 degrees, and other nodes show no handles', async () => {
    await showImages({ width: 200, height: 100, rotation: 90 });
    const [cx, cy] = await run(`
      const r = document.querySelector('.ProseMirror img').getBoundingClientRect();
      return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];`);
    await driver.actions().move({ origin: await handle('rotate') }).press()
      .move({ origin: Origin.VIEWPORT, x: cx, y: cy - 120 }).release().perform();
    assert.equal((await attrs()).rotation, 0);
    await run(`const editor = window.__foliraEditor;
      editor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'a' }] },
        { type: 'horizontalRule' }, { type: 'paragraph' }] });
      editor.raw.commands.setNodeSelection(3);`);
    await framesDrawn();
    assert.equal(await run('return document.querySelector(".img-resize-overlay");'), null);
  });
});

describe('image menu', () => {
  const menu = () => driver.findElement(By.css('.img-ctx'));

  /** Right-clicks the image, near its centre or at a point of the view. */
  async function openMenu(image, at = null) {
    const target = at ? { origin: Origin.VIEWPORT, ...at } : { origin: image, ...RIGHT_CLICK_OFFSET };
    await driver.actions().move(target).contextClick().perform();
    return menu();
  }

  /** Chooses an item: hovers its group, then clicks it in the flyout; or clicks an action line. */
  async function choose(image, group, label) {
    try {
      const opened = await openMenu(image);
      if (group === label) {
        await driver.actions().move({ origin: await opened.findElement(By.xpath(`.//div[@data-label="${group}"]/button`)) }).click().perform();
      } else if (group) {
        const trigger = await opened.findElement(By.xpath(`.//div[@data-label="${group}"]/button`));
        await driver.actions().move({ origin: trigger }).perform();
        const item = await opened.findElement(By.xpath(`.//div[@data-label="${group}"]//button[text()="${label}"]`));
        await driver.actions().move({ origin: item }).click().perform();
      } else {
        const item = await opened.findElement(By.xpath(`./button[normalize-space()="${label}"]`));
        await driver.actions().move({ origin: item }).click().perform();
      }
    } catch (error) {
      error.message = `choosing ${group ?? 'menu'} > ${label}: ${error.message}`;
      throw error;
    }
  }

  const menuClosed = () =>
    driver.wait(async () => (await menusShown()) === 0, 5000, 'the menu closes');

  const imageData = () =>
    run(`const img = document.querySelector('.ProseMirror img');
         return Object.fromEntries([...img.attributes].filter((a) => a.name.startsWith('data-') && a.name !== 'data-drag-handle')
           .map((a) => [a.name.slice(5), a.value]));`);

  // Each item on an image that starts with these attributes, and the data attributes it leaves.
  const START = { width: 300, height: 150, rotation: 180, flip: 'horizontal', borderWidth: 3, borderColor: '#ff0000', shadow: 'soft' };
  const START_DATA = { wrap: 'inline', width: '300', height: '150', rotation: '180', flip: 'horizontal', 'border-width': '3', 'border-color': '#ff0000', shadow: 'soft' };
  const cases = [
    ['Wrap Text', 'Inline', {}],
    ['Wrap Text', 'Block (Top & Bottom)', { wrap: 'block' }],
    ['Wrap Text', 'Float Left', { wrap: 'left' }],
    ['Wrap Text', 'Float Right', { wrap: 'right' }],
    ['Wrap Text', 'Tight (auto-side)', { wrap: 'tight' }],
    ['Size', 'Small (200 px)', { width: '200', height: undefined }],
    ['Size', 'Medium (400 px)', { width: '400', height: undefined }],
    ['Size', 'Large (640 px)', { width: '640', height: undefined }],
    ['Size', 'Full Width', { width: '800', height: undefined }],
    ['Size', 'Original Size', { width: undefined, height: undefined }],
    ['Rotate', '0°', { rotation: undefined }],
    ['Rotate', '90°', { rotation: '90' }],
    ['Rotate', '180°', {}],
    ['Rotate', '270°', { rotation: '270' }],
    ['Rotate', 'Flip Horizontal', {}],
    ['Rotate', 'Flip Vertical', { flip: 'vertical' }],
    ['Border', 'None', { 'border-width': undefined, 'border-color': undefined }],
    ['Border', 'Thin (1 px)', { 'border-width': '1' }],
    ['Border', 'Medium (3 px)', {}],
    ['Border', 'Thick (6 px)', { 'border-width': '6' }],
    ['Shadow', 'Off', { shadow: undefined }],
    ['Shadow', 'Soft', {}],
    ['Shadow', 'Strong', { shadow: 'strong' }],
    [null, 'Reset Image Format', { width: undefined, height: undefined, rotation: undefined, flip: undefined, 'border-width': undefined, 'border-color': undefined, shadow: undefined }],
    // The line of a group applies its first item.
    ['Size', 'Size', { width: '200', height: undefined }],
    ['Shadow', 'Shadow', { shadow: undefined }],
  ];

  test('every group item and format action sets the image\'s data attributes and closes the menu', async () => {
    for (const [group, label, change] of cases) {
      const image = await showImages(START);
      await choose(image, group, label);
      const expected = Object.fromEntries(Object.entries({ ...START_DATA, ...change }).filter(([, value]) => value !== undefined));
      assert.deepEqual(await imageData(), expected, `${group ?? 'menu'} > ${label}`);
      assert.equal(await menusShown(), 0, `${label} closes the menu`);
      assert.equal(await run('return window.__foliraEditor.isImageSelected();'), true, `${label} keeps the image selected`);
    }
  });

  test('Duplicate puts a copy after the image and selects it; Delete removes the selected one', async () => {
    let image = await showImages({ width: 120, height: 60, alt: 'kite' });
    await choose(image, null, 'Duplicate');
    await menuClosed();
    const after = await run(`const editor = window.__foliraEditor;
      return [editor.getJSON().content[0].content.filter((n) => n.type === 'image').map((n) => n.attrs.alt), editor.getSelection().from];`);
    assert.deepEqual(after, [['kite', 'kite'], 21]);
    image = await driver.findElement(By.css('.ProseMirror img.ProseMirror-selectednode'));
    await choose(image, null, 'Delete');
    const left = await run(`return window.__foliraEditor.getJSON().content[0].content.filter((n) => n.type === 'image').length;`);
    assert.equal(left, 1);
  });

  test('Edit Alt Text asks with the current text and stores the answer', async () => {
    const image = await showImages({ alt: 'kite' });
    await choose(image, null, 'Edit Alt Text…');
    const field = await driver.wait(until.elementLocated(By.css('.size-dialog__input')), 5000);
    assert.match(await driver.findElement(By.css('.size-dialog')).getText(), /Alt text \(accessibility description\):/);
    assert.equal(await field.getAttribute('value'), 'kite');
    await driver.wait(async () => (await driver.switchTo().activeElement().getAttribute('class')) === 'size-dialog__input', 5000);
    await driver.actions().keyDown(Key.CONTROL).sendKeys('a').keyUp(Key.CONTROL).sendKeys('red kite over the hill', Key.ENTER).perform();
    await driver.wait(async () => (await attrs()).alt === 'red kite over the hill', 5000);
  });

  test('Escape and a click outside close the menu without a change; a right-click elsewhere is the view\'s own', async () => {
    const image = await showImages({ width: 200, height: 100 });
    const before = await run('return window.__foliraEditor.getJSON();');
    await openMenu(image);
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    assert.equal(await menusShown(), 0);
    await openMenu(image);
    await driver.actions().move({ origin: Origin.VIEWPORT, x: 5, y: 300 }).click().perform();
    assert.equal(await menusShown(), 0);
    assert.deepEqual(await run('return window.__foliraEditor.getJSON();'), before);
    await run(`window.__rightClicks = [];
      document.addEventListener('contextmenu', (e) => window.__rightClicks.push(e.defaultPrevented));`);
    const text = await driver.findElement(By.css('.ProseMirror p'));
    await driver.actions().move({ origin: text, x: -200 }).contextClick().perform();
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    assert.equal(await menusShown(), 0);
    assert.deepEqual(await run('return window.__rightClicks;'), [false], 'the view keeps its own menu for text');
  });

  test('a right-click on an image that is not selected selects it and opens the menu for it', async () => {
    await showImages({ width: 120, height: 60, alt: 'first' }, { width: 120, height: 60, alt: 'second' });
    await run(`window.__foliraEditor.raw.commands.setTextSelection(3);`);
    const [, second] = await driver.findElements(By.css('.ProseMirror img[data-wrap]'));
    await choose(second, 'Rotate', '90°');
    const rotations = await run(`return window.__foliraEditor.getJSON().content[0].content
      .filter((n) => n.type === 'image').map((n) => [n.attrs.alt, n.attrs.rotation]);`);
    assert.deepEqual(rotations, [['first', 0], ['second', 90]]);
  });

  test('opens left of and above a point near the right and bottom edges, its flyouts to the left', async () => {
    const image = await showImages({ width: 900, height: 700, wrap: 'block' });
    const { vw, vh, rect } = await run(`return { vw: innerWidth, vh: innerHeight,
      rect: document.querySelector('.ProseMirror img').getBoundingClientRect().toJSON() };`);
    const x = vw - 100;
    const y = vh - 100;
    assert.ok(x > rect.left && x < rect.right && y > rect.top && y < rect.bottom, 'the point lies on the image');
    const opened = await openMenu(image, { x, y });
    const placed = await run(`const r = document.querySelector('.img-ctx').getBoundingClientRect(); return [Math.round(r.left), Math.round(r.top)];`);
    assert.deepEqual(placed, [x - 240, y - 360]);
    await driver.actions().move({ origin: await opened.findElement(By.xpath('.//div[@data-label="Rotate"]/button')) }).perform();
    const sides = await run(`
      const menu = document.querySelector('.img-ctx').getBoundingClientRect();
      const flyout = document.querySelector('.img-ctx__group[data-label="Rotate"] .img-ctx__flyout').getBoundingClientRect();
      return [flyout.width > 0, flyout.right <= menu.left];`);
    assert.deepEqual(sides, [true, true]);
    await driver.actions().sendKeys(Key.ESCAPE).perform();
  });

  test('opens at the point with its flyouts on the right where there is room', async () => {
    const image = await showImages({ width: 200, height: 100 });
    await openMenu(image);
    const [point, placed] = await run(`
      const img = document.querySelector('.ProseMirror img').getBoundingClientRect();
      const menu = document.querySelector('.img-ctx').getBoundingClientRect();
      return [[Math.floor(img.left + img.width / 2), Math.floor(img.top + img.height / 2)], [Math.floor(menu.left), Math.floor(menu.top)]];`);
    assert.deepEqual(placed, [point[0] + RIGHT_CLICK_OFFSET.x, point[1] + RIGHT_CLICK_OFFSET.y]);
    assert.equal((await driver.findElements(By.css('.img-ctx__flyout--flip-left'))).length, 0);
    await driver.actions().sendKeys(Key.ESCAPE).perform();
  });
});

describe('image file actions through the native dialogs', () => {
  const clickMenuAction = async (image, label) => {
    await driver.actions().move({ origin: image, ...RIGHT_CLICK_OFFSET }).contextClick().perform();
    const item = await driver.findElement(By.xpath(`//div[contains(@class,"img-ctx")]/button[text()="${label}"]`));
    await driver.actions().move({ origin: item }).click().perform();
  };

  for (const [mime, bytes, name] of [
    ['image/jpeg', JPEG, 'photo.png'],
    ['image/png', PNG, 'picture.png'],
  ]) {
    test(`Save Image As writes the ${mime} bytes unchanged to ${name}`, async () => {
      const image = await showImages({ src: dataUrl(mime, bytes), width: 100, height: 50 });
      const target = join(folder, name);
      await clickMenuAction(image, 'Save Image As…');
      assert.equal(await menusShown(), 1, 'the menu waits for the dialog');
      await answerFileDialog('Save As', target);
      await driver.wait(async () => (await menusShown()) === 0, 10000, 'the menu closes');
      assert.ok(readFileSync(target).equals(bytes));
    });
  }

  test('Save Image As writes a UTF-8 SVG address as its exact bytes', async () => {
    const svg = '<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><text y="15">Grüße ✓</text></svg>';
    const image = await showImages({ src: `data:image/svg+xml;utf8,${svg}`, width: 100, height: 50 });
    const target = join(folder, 'greeting.svg');
    await clickMenuAction(image, 'Save Image As…');
    await answerFileDialog('Save As', target);
    await driver.wait(async () => (await menusShown()) === 0, 10000, 'the menu closes');
    assert.equal(readFileSync(target, 'utf8'), svg);
  });

  test('Replace Image changes the image it began on, though another is selected when the file arrives', async () => {
    const image = await showImages({ width: 120, height: 60, rotation: 90, alt: '' }, { width: 50, height: 50, alt: 'other' });
    await clickMenuAction(image, 'Replace Image…');
    await run('window.__foliraEditor.raw.commands.setNodeSelection(21);');
    await answerFileDialog('Open', join(FIXTURES, 'picture.jpg'));
    await driver.wait(async () => (await menusShown()) === 0, 10000, 'the menu closes');
    const images = await run(`return window.__foliraEditor.getJSON().content[0].content.filter((n) => n.type === 'image').map((n) => n.attrs);`);
    assert.equal(images[0].src, dataUrl('image/jpeg', JPEG));
    assert.deepEqual([images[0].alt, images[0].width, images[0].rotation], ['picture.jpg', 120, 90]);
    assert.deepEqual([images[1].alt, images[1].src], ['other', dataUrl('image/png', PNG)]);
  });

  /** The text of the window's message dialog, or null while none is shown. */
  const messageShown = () => run('return document.querySelector(".size-dialog__body")?.textContent ?? null;');

  /** What the desktop clipboard holds, read as another program would. */
  async function clipboard(target) {
    const display = await ensureDisplay();
    const read = spawnSync('xclip', ['-selection', 'clipboard', '-t', target, '-o'], { env: { ...process.env, DISPLAY: display }, timeout: 10000 });
    return read.stdout;
  }

  test('Copy Image puts the picture on the desktop clipboard as a PNG of its natural size', async () => {
    const image = await showImages({ src: dataUrl('image/jpeg', JPEG), width: 100, height: 50, rotation: 90 });
    await clickMenuAction(image, 'Copy Image');
    await driver.wait(async () => (await menusShown()) === 0, 10000, 'the menu closes');
    assert.equal(await messageShown(), null);
    const targets = (await clipboard('TARGETS')).toString();
    assert.match(targets, /image\/png/);
    const png = await clipboard('image/png');
    assert.deepEqual([...png.subarray(1, 4)], [0x50, 0x4e, 0x47], 'PNG bytes');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [48, 32], 'the natural size, unturned');
  });

  test('a Copy Image that fails says so', async () => {
    const image = await showImages({ src: 'data:image/png;base64,bm90IGEgcGljdHVyZQ==', width: 100, height: 50 });
    await clickMenuAction(image, 'Copy Image');
    await driver.wait(async () => (await menusShown()) === 0, 10000, 'the menu closes');
    await driver.wait(async () => (await messageShown()) !== null, 5000, 'the failure is shown');
    assert.equal(await run('return document.querySelector(".size-dialog__header").textContent;'), 'Copy Image');
    assert.equal(await messageShown(), 'Copy Image failed: Failed to load image');
    await driver.findElement(By.css('.size-dialog__footer button')).click();
    await driver.wait(async () => (await messageShown()) === null, 5000, 'the message closes');
  });
});
