// HTML crafted to cost the page what no real paste does, pasted with Ctrl+V from the desktop clipboard into a
// fresh window each: every paste ends in a clear refusal within bounds, the document stays, and the window
// takes a typed key afterwards.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { By, Key } from 'selenium-webdriver';
import { craftedPastes } from '../fixtures/crafted-documents.mjs';
import { clickPageDialogButton, ensureDisplay, launchApp, shownPageDialog } from './harness.mjs';
import { peakResidentBytes, resetPeak, webProcessIds } from './process-memory.mjs';

const MEMORY_BOUND = 1.5 * 1024 ** 3;
const PASTE_BOUND_MS = 60000;
const DOCUMENT = { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'The letter I was writing' }] }] };

for (const paste of craftedPastes()) {
  test(`${paste.what} (${(paste.html.length / 1024 ** 2).toFixed(1)} MB of HTML)`, { timeout: 4 * PASTE_BOUND_MS }, async () => {
    const app = await launchApp();
    // The clipboard is served by a program of this test's own, ended with it.
    const clipboard = spawn('xclip', ['-quiet', '-selection', 'clipboard', '-t', 'text/html', '-i'], {
      env: { ...process.env, DISPLAY: await ensureDisplay() },
      stdio: ['pipe', 'ignore', 'ignore'],
    });
    try {
      clipboard.stdin.end(paste.html);
      const { driver } = app;
      const run = (script, ...args) => driver.executeScript(script, ...args);
      const [page] = webProcessIds(app.profile.home);
      await run('window.__foliraEditor.setContentAtomic(arguments[0]);', DOCUMENT);
      await (await driver.findElement(By.css('.editor-host .ProseMirror'))).click();
      await run("window.__foliraEditor.raw.commands.focus('end');");
      resetPeak(page);
      const started = performance.now();
      await driver.actions().keyDown(Key.CONTROL).sendKeys('v').keyUp(Key.CONTROL).perform();
      let dialog = null;
      await driver.wait(async () => (dialog = await shownPageDialog(driver)) !== null, PASTE_BOUND_MS, 'the paste was not refused');
      const seconds = (performance.now() - started) / 1000;
      assert.equal(dialog.title, 'Cannot paste');
      assert.match(dialog.message, /^This content is too large to paste: /);
      assert.match(dialog.message, paste.refused);
      await clickPageDialogButton(driver, 'OK');
      assert.deepEqual(await run('return window.__foliraEditor.getJSON();'), DOCUMENT, 'the document is unchanged');
      const peak = peakResidentBytes(page);
      assert.ok(peak < MEMORY_BOUND, `the web process peaked at ${(peak / 1024 ** 2).toFixed(0)} MiB`);
      assert.ok(seconds * 1000 < PASTE_BOUND_MS, `the refusal took ${seconds.toFixed(1)} s`);
      await run("window.__foliraEditor.raw.commands.focus('end');");
      await driver.actions().sendKeys('Z').perform();
      await driver.wait(async () => (await run('return window.__foliraEditor.getText();')).endsWith('Z'), PASTE_BOUND_MS, 'the typed key reached the document');
    } finally {
      clipboard.kill();
      await app.close();
    }
  });
}
