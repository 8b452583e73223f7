// Full screen needs a window manager to grant it, as on a desktop: this file runs one on its own screen.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { Key } from 'selenium-webdriver';
import { ensureDisplay, findWindows, launchApp, startWindowManager } from './harness.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let windowManager;
let app;
let env;

before(async () => {
  env = { ...process.env, DISPLAY: await ensureDisplay() };
  windowManager = await startWindowManager();
  app = await launchApp();
});
after(async () => {
  await app?.close();
  windowManager?.stop();
});

/** The main window's size as the X server has it. */
async function windowSize() {
  const [id] = await findWindows('QIRO Folira');
  const geometry = spawnSync('xdotool', ['getwindowgeometry', id], { env, encoding: 'utf8' }).stdout;
  const [, width, height] = /Geometry: (\d+)x(\d+)/.exec(geometry);
  return [Number(width), Number(height)];
}

async function waitForSize(expected) {
  for (let i = 0; i < 50 && JSON.stringify(await windowSize()) !== JSON.stringify(expected); i++) await sleep(100);
  assert.deepEqual(await windowSize(), expected);
}

test('F11 and View > Full Screen make the window itself full screen and back', async () => {
  const { driver } = app;
  const normal = await windowSize();
  const screen = await driver.executeScript('return [screen.width, screen.height]');
  assert.notDeepEqual(normal, screen);

  await driver.actions().sendKeys(Key.F11).perform();
  await waitForSize(screen);
  assert.equal(await driver.executeScript('return !!document.fullscreenElement'), true);

  await driver.actions().sendKeys(Key.F11).perform();
  await waitForSize(normal);
  assert.equal(await driver.executeScript('return !!document.fullscreenElement'), false);

  const view = await driver.findElement({ xpath: "//button[contains(@class,'menu-item__button')][normalize-space()='View']" });
  await view.click();
  await driver.findElement({ xpath: "//button[contains(@class,'menu-dropdown__item')][./*[1][normalize-space()='Full Screen']]" }).click();
  await waitForSize(screen);
  await driver.actions().sendKeys(Key.F11).perform();
  await waitForSize(normal);
});
