// The window under WebKit's default renderer (DMABUF), which users on machines without a GPU get and
// which redraws only what changed in a frame: after typing, deleting, a picture's handles, a menu, a
// zoom and a scroll, the screen shows exactly what the page holds, with nothing left over from before.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { By, Key } from 'selenium-webdriver';
import { ensureDisplay, findWindows, launchApp, makeProfile, xdotool } from './harness.mjs';

const PNG = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '../../src/file/fixtures/picture.png'));
/** Pixels that may differ between the screen and the page's own picture of itself: the blinking caret's. */
const CARET_PIXELS = 64;

let app;
let driver;
let windowId;
let display;

before(async () => {
  display = await ensureDisplay();
  app = await launchApp({ profile: makeProfile({ defaultRenderer: true }) });
  driver = app.driver;
  [windowId] = await findWindows('QIRO Folira$');
  await driver.executeScript(
    `window.__foliraEditor.setContentAtomic({ type: 'doc', content: [
       { type: 'paragraph', content: [{ type: 'text', text: 'A picture: ' },
         { type: 'image', attrs: { src: arguments[0], width: 160, height: 100 } }] },
       ...Array.from({ length: 60 }, (_, i) => ({ type: 'paragraph', content: [{ type: 'text', text: 'Line ' + i + ' of the page.' }] }))] });`,
    `data:image/png;base64,${PNG.toString('base64')}`,
  );
});

after(async () => {
  await app?.close();
});

/** How many pixels of the window on the screen differ from the page as the view draws it afresh. */
async function pixelsOffPage() {
  const page = join(app.profile.home, 'page.png');
  const screen = join(app.profile.home, 'screen.png');
  writeFileSync(page, Buffer.from(await driver.takeScreenshot(), 'base64'));
  spawnSync('import', ['-window', windowId, screen], { env: { ...process.env, DISPLAY: display }, timeout: 60000 });
  // compare writes the count of differing pixels to its error stream.
  return Number.parseFloat(spawnSync('compare', ['-metric', 'AE', '-fuzz', '15%', page, screen, 'null:'], { encoding: 'utf8' }).stderr);
}

async function screenShowsPage(after) {
  let off = NaN;
  await driver
    .wait(async () => (off = await pixelsOffPage()) <= CARET_PIXELS, 15000)
    .catch(() => assert.fail(`after ${after}, ${off} pixels on the screen differ from the page`));
}

test('the screen follows the page through typing, handles, a menu, a zoom and a scroll', async () => {
  const line = await driver.findElement(By.xpath("//p[text()='Line 3 of the page.']"));
  await line.click();
  xdotool(['windowfocus', '--sync', windowId]);
  xdotool(['type', '--delay', '40', 'Words typed over the page']);
  await screenShowsPage('typing');
  for (let i = 0; i < 25; i++) xdotool(['key', 'BackSpace']);
  await screenShowsPage('deleting what was typed');

  await driver.findElement(By.css('.ProseMirror img')).click();
  await driver.wait(async () => (await driver.findElements(By.css('.img-resize-overlay'))).length === 1, 5000);
  await screenShowsPage('selecting the picture, which shows its handles');
  await line.click();
  await driver.wait(async () => (await driver.findElements(By.css('.img-resize-overlay'))).length === 0, 5000);
  await screenShowsPage('leaving the picture, which hides its handles');

  await driver.findElement(By.xpath("//button[contains(@class,'menu-item__button')][normalize-space()='Format']")).click();
  await screenShowsPage('opening a menu over the page');
  await driver.actions().sendKeys(Key.ESCAPE).perform();
  await screenShowsPage('closing the menu');

  xdotool(['key', 'ctrl+equal']);
  await screenShowsPage('zooming in');
  xdotool(['key', 'ctrl+0']);
  await screenShowsPage('zooming back');

  const host = await driver.findElement(By.css('.editor-host')).getRect();
  xdotool(['mousemove', '--window', windowId, String(Math.round(host.x + host.width / 2)), String(Math.round(host.y + host.height / 2))]);
  for (let i = 0; i < 5; i++) xdotool(['click', '5']);
  await driver.wait(async () => (await driver.executeScript("return document.querySelector('.editor-host').scrollTop;")) > 0, 5000);
  await screenShowsPage('scrolling the page with the wheel');
});
