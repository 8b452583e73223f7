// Opening and saving files as a user does, in the real window: Ctrl+O, Ctrl+S and Ctrl+Shift+S pressed in
// the editor, and paths typed into the native Open and Save As dialogs.

import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { answerFileDialog, launchApp } from './harness.mjs';

/** A window of its own, with an empty folder of the user's for the files a test writes. */
export async function launchWithFolder(name = 'Documents') {
  const app = await launchApp();
  const folder = join(app.profile.home, name);
  mkdirSync(folder);
  return { app, driver: app.driver, folder };
}

/** What the document session holds: its path, what its file left out, and the rest. */
export const sessionOf = (driver) => driver.executeScript('return window.__foliraApp.session();');

/** A key with Ctrl held, and Shift when asked, pressed in the editor as a user presses it. */
export async function pressCtrl(driver, key, { shift = false } = {}) {
  await (await driver.findElement(By.css('.editor-host .ProseMirror'))).click();
  const modifiers = shift ? [Key.CONTROL, Key.SHIFT] : [Key.CONTROL];
  let actions = driver.actions();
  for (const modifier of modifiers) actions = actions.keyDown(modifier);
  actions = actions.sendKeys(key);
  for (const modifier of modifiers.reverse()) actions = actions.keyUp(modifier);
  await actions.perform();
}

/** Ctrl+O, then the path typed into the Open dialog; waits for the document to be open. */
export async function openThroughDialog(driver, path) {
  await pressCtrl(driver, 'o');
  await answerFileDialog('Open', path);
  await driver.wait(async () => (await sessionOf(driver)).currentPath === path, 30000, `${path} did not open`);
}

/** Ctrl+Shift+S, then the path typed into the Save As dialog; waits for the document to be saved there. */
export async function saveAsThroughDialog(driver, path) {
  await pressCtrl(driver, 's', { shift: true });
  await answerFileDialog('Save As', path);
  await driver.wait(async () => (await sessionOf(driver)).currentPath === path, 30000, `${path} was not saved`);
}
