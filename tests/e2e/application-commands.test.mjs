// The application's commands in the real window: keys pressed and menus clicked as a user does.

import { describe, test, before, after, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key, until } from 'selenium-webdriver';
import { spawnSync } from 'node:child_process';
import { ensureDisplay, findWindows, launchApp, makeProfile, pressKeyIn, VERSION, waitForTypingPause, windowGone } from './harness.mjs';

const PRODUCT_PAGE = 'https://qirokelvane.com/folira';

/** A profile whose desktop opener writes what it was given to a file instead of starting a browser. */
function profileWithOpener() {
  const profile = makeProfile();
  const bin = join(profile.home, 'bin');
  mkdirSync(bin);
  const opened = join(profile.home, 'opened.txt');
  writeFileSync(join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
  chmodSync(join(bin, 'xdg-open'), 0o755);
  profile.env.PATH = `${bin}:${process.env.PATH}`;
  return { profile, opened };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Retries the check until it passes or the bound is up: a key's effect shows once the page has handled it. */
async function eventually(check, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    try {
      return await check();
    } catch (failure) {
      if (Date.now() > deadline) throw failure;
    }
    await sleep(20);
  }
}

describe('application commands in the real window', () => {
  let app;
  let driver;

  before(async () => {
    app = await launchApp();
    driver = app.driver;
  });
  after(async () => {
    await app?.close();
  });

  /** A document of the given paragraphs, panels closed, zoom reset, focus in the document or outside it. */
  async function fresh(paragraphs = ['hello world'], { focus = 'document' } = {}) {
    await driver.executeScript(
      `const [paragraphs, focus] = arguments;
       document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
       document.querySelectorAll('.size-dialog__btn').forEach((b) => { if (b.textContent === 'Cancel' || b.textContent === 'OK') b.click(); });
       const editor = window.__foliraEditor;
       editor.setContentAtomic({ type: 'doc', content: paragraphs.map((text) => ({ type: 'paragraph', content: text ? [{ type: 'text', text }] : [] })) });
       editor.raw.view.focus();
       editor.raw.commands.setTextSelection({ from: 1, to: 1 + (paragraphs[0] ?? '').length });
       if (focus === 'outside') document.activeElement.blur();
       window.__calls = [];
       window.print = () => window.__calls.push('print:' + document.getElementById('folira-print-page')?.textContent +
         (document.querySelector('.print-options') ? ' with dialog' : ''));`,
      paragraphs,
      focus,
    );
    await driver.wait(() => driver.executeScript('return !document.querySelector(".size-dialog-backdrop")'), 5000);
    await pressKeys(Key.ESCAPE);
    await driver.executeScript('window.__calls = []; if (arguments[0] === "outside") document.activeElement.blur();', focus);
  }

  async function pressKeys(...keys) {
    const modifiers = keys.slice(0, -1);
    const last = keys.at(-1);
    let actions = driver.actions();
    for (const modifier of modifiers) actions = actions.keyDown(modifier);
    actions = actions.sendKeys(last);
    for (const modifier of modifiers.reverse()) actions = actions.keyUp(modifier);
    await actions.perform();
  }

  const page = (script, ...args) => driver.executeScript(script, ...args);
  /** The desktop's file dialog titled so appears once; Escape then cancels it. */
  const nativeDialogOnce = async (title) => {
    // Open asks first whether to discard the edits earlier cases made.
    await page(`[...document.querySelectorAll('.size-dialog__btn')].find((b) => b.textContent === 'Discard')?.click()`);
    const ids = await findWindows(`^${title}$`, 10000);
    assert.equal(ids.length, 1, `one "${title}" dialog`);
    pressKeyIn(ids[0], 'Escape');
    assert.ok(await windowGone(`^${title}$`, 5000), `the "${title}" dialog closes`);
  };
  const marksOfFirstText = () =>
    page(`return (window.__foliraEditor.getJSON().content[0].content?.[0]?.marks ?? []).map((m) => m.type).sort();`);
  const state = () =>
    page(`const zoom = getComputedStyle(document.querySelector('.editor-host')).getPropertyValue('--folira-zoom').trim();
      return {
        zoom,
        readout: document.querySelector('.status-bar__zoom-readout')?.textContent ?? null,
        find: !!document.querySelector('.find-replace'),
        sidebar: !!document.querySelector('.sidebar'),
        statusBar: !!document.querySelector('.status-bar'),
        calls: window.__calls,
        align: window.__foliraEditor.getJSON().content[0].attrs?.textAlign ?? null,
        pageBreaks: window.__foliraEditor.getJSON().content.filter((n) => n.type === 'pageBreak').length,
        text: window.__foliraEditor.getText(),
      };`);

  // Each key in the document and outside it; every one must act exactly once.
  const KEY_CASES = [
    { keys: [Key.CONTROL, 'b'], check: async () => assert.deepEqual(await marksOfFirstText(), ['bold']) },
    { keys: [Key.CONTROL, 'i'], check: async () => assert.deepEqual(await marksOfFirstText(), ['italic']) },
    { keys: [Key.CONTROL, 'u'], check: async () => assert.deepEqual(await marksOfFirstText(), ['underline']) },
    { keys: [Key.CONTROL, 'e'], check: async () => assert.equal((await state()).align, 'center') },
    { keys: [Key.CONTROL, 'r'], check: async () => assert.equal((await state()).align, 'right') },
    { keys: [Key.CONTROL, 'j'], check: async () => assert.equal((await state()).align, 'justify') },
    { keys: [Key.CONTROL, Key.ENTER], check: async () => assert.equal((await state()).pageBreaks, 1) },
    {
      keys: [Key.CONTROL, Key.SHIFT, 's'],
      check: async () => {
        await nativeDialogOnce('Save As');
        assert.deepEqual(await marksOfFirstText(), []);
      },
    },
    {
      keys: [Key.CONTROL, Key.SHIFT, 'h'],
      check: async () => {
        assert.equal((await state()).find, true);
        assert.deepEqual(await marksOfFirstText(), []);
      },
    },
    { keys: [Key.CONTROL, 'o'], check: () => nativeDialogOnce('Open') },
    { keys: [Key.CONTROL, Key.SHIFT, 'o'], check: () => nativeDialogOnce('Open') },
    { keys: [Key.CONTROL, 'p'], check: async () => assert.deepEqual((await state()).calls, ['print:@page { size: A4 portrait; margin: 20mm; }']) },
    { keys: [Key.CONTROL, 'f'], check: async () => assert.equal((await state()).find, true) },
    { keys: [Key.CONTROL, '='], check: async () => assert.deepEqual(((s) => [s.zoom, s.readout])(await state()), ['1.1', '110%']) },
    { keys: [Key.CONTROL, '-'], check: async () => assert.deepEqual(((s) => [s.zoom, s.readout])(await state()), ['0.9', '90%']) },
    { keys: [Key.CONTROL, '/'], check: async () => assert.equal((await state()).statusBar, false) },
    { keys: [Key.CONTROL, Key.ALT, 'b'], check: async () => assert.equal((await state()).sidebar, true) },
  ];

  for (const focus of ['document', 'outside']) {
    for (const { keys, check } of KEY_CASES) {
      const name = keys.map((k) => ({ [Key.CONTROL]: 'Ctrl', [Key.SHIFT]: 'Shift', [Key.ALT]: 'Alt', [Key.ENTER]: 'Enter' })[k] ?? k.toUpperCase()).join('+');
      test(`${name} acts once with the focus ${focus === 'document' ? 'in the document' : 'outside it'}`, async () => {
        await fresh(['hello world'], { focus });
        await pressKeys(...keys);
        await eventually(check);
        // Put what the key toggled back, so the next case starts from the defaults.
        await page(`window.__calls = []`);
        if (name === 'Ctrl+/' || name === 'Ctrl+Alt+B') await pressKeys(...keys);
        if (name === 'Ctrl+=' || name === 'Ctrl+-') await pressKeys(Key.CONTROL, '0');
        await eventually(async () => assert.deepEqual(((s) => [s.zoom, s.statusBar, s.sidebar])(await state()), ['1', true, false]));
      });
    }
  }

  test('Shift and Alt reach the bindings they belong to: the editor, the sidebar, or the row without Alt', async () => {
    const blocks = () => page(`return window.__foliraEditor.getJSON().content.map((n) => n.type);`);
    // Ctrl+Shift+B is the editor's block quote, not bold.
    await fresh(['hello world']);
    await pressKeys(Key.CONTROL, Key.SHIFT, 'b');
    assert.deepEqual(await blocks(), ['blockquote']);
    assert.equal(await page(`return JSON.stringify(window.__foliraEditor.getJSON()).includes('"bold"')`), false);
    // Rows without an Alt condition match with Alt held.
    await fresh(['hello world']);
    await pressKeys(Key.CONTROL, Key.ALT, 'f');
    assert.equal((await state()).find, true);
    await fresh(['hello world']);
    await pressKeys(Key.CONTROL, Key.ALT, '=');
    await pressKeys(Key.CONTROL, Key.ALT, '0');
    assert.deepEqual(((s) => [s.zoom, s.readout])(await state()), ['1', '100%']);
    await fresh(['hello world']);
    await pressKeys(Key.CONTROL, Key.ALT, 's');
    await nativeDialogOnce('Save As');
    // Ctrl+Alt+I matches nothing: no italic.
    await fresh(['hello world']);
    await pressKeys(Key.CONTROL, Key.ALT, 'i');
    assert.deepEqual(await marksOfFirstText(), []);
  });

  test('the document keys act while the font list has the focus', async () => {
    await fresh(['hello world']);
    await page(`document.querySelector('.format-toolbar__select--font').focus()`);
    assert.equal(await page(`return document.activeElement?.tagName`), 'SELECT');
    await pressKeys(Key.CONTROL, 'b');
    assert.deepEqual(await marksOfFirstText(), ['bold']);
  });

  test('undo and redo take one step, in the document and outside it; in the find field they stay in the field', async () => {
    await fresh(['']);
    await driver.findElement(By.css('.ProseMirror')).sendKeys('abc');
    await waitForTypingPause(driver);
    await driver.findElement(By.css('.ProseMirror')).sendKeys(' def');
    await pressKeys(Key.CONTROL, 'z');
    await eventually(async () => assert.equal((await state()).text, 'abc'));
    await pressKeys(Key.CONTROL, 'y');
    await eventually(async () => assert.equal((await state()).text, 'abc def'));
    await page('document.activeElement.blur()');
    await pressKeys(Key.CONTROL, 'z');
    await eventually(async () => assert.equal((await state()).text, 'abc'));
    await pressKeys(Key.CONTROL, Key.SHIFT, 'z');
    await eventually(async () => assert.equal((await state()).text, 'abc def'));

    await pressKeys(Key.CONTROL, 'f');
    const field = await driver.wait(until.elementLocated(By.css('.find-replace__input')), 5000);
    await field.sendKeys('xyz');
    // The keys reach the field with their default actions untouched; the document stays as it was.
    await page(`window.__leftToField = [];
      document.addEventListener('keydown', (e) => window.__leftToField.push(e.key + ':' + e.defaultPrevented));`);
    await pressKeys(Key.CONTROL, 'z');
    await pressKeys(Key.CONTROL, 'a');
    await eventually(async () => assert.deepEqual(await page('return window.__leftToField.filter((k) => k !== "Control:false")'), ['z:false', 'a:false']));
    assert.equal((await state()).text, 'abc def');
    assert.equal(await page('return document.activeElement.classList.contains("find-replace__input")'), true);
  });

  test('the find panel reopens with the last query searched, not one merely typed', async () => {
    await fresh(['hello world']);
    const query = () => driver.findElement(By.css('.find-replace__input')).getAttribute('value');
    await pressKeys(Key.CONTROL, 'f');
    await (await driver.wait(until.elementLocated(By.css('.find-replace__input')), 5000)).sendKeys('wor');
    assert.equal(await page(`return document.querySelector('.find-replace__status').textContent`), '1 match');
    await pressKeys(Key.ESCAPE);
    await pressKeys(Key.CONTROL, 'h');
    await eventually(async () => assert.equal(await query(), ''));
    await driver.findElement(By.css('.find-replace__input')).sendKeys('world', Key.ENTER);
    await pressKeys(Key.ESCAPE);
    await pressKeys(Key.CONTROL, 'f');
    await eventually(async () => assert.equal(await query(), 'world'));
    await pressKeys(Key.ESCAPE);
  });

  test('Escape closes the find panel and the sidebar together', async () => {
    await fresh();
    await pressKeys(Key.CONTROL, 'f');
    await pressKeys(Key.CONTROL, Key.ALT, 'b');
    await eventually(async () => assert.deepEqual(((s) => [s.find, s.sidebar])(await state()), [true, true]));
    await pressKeys(Key.ESCAPE);
    await eventually(async () => assert.deepEqual(((s) => [s.find, s.sidebar])(await state()), [false, false]));
  });

  test('zoom stops at 200 % and 60 % and the status bar follows', async () => {
    await fresh();
    for (let i = 0; i < 12; i++) await pressKeys(Key.CONTROL, '=');
    await eventually(async () => assert.deepEqual(((s) => [s.zoom, s.readout])(await state()), ['2', '200%']));
    assert.deepEqual(await page(`return [...document.querySelectorAll('.status-bar__zoom button')].map((b) => b.title)`), [
      'Zoom Out (Ctrl+-)',
      'Reset Zoom (Ctrl+0)',
      'Zoom In (Ctrl+=)',
    ]);
    await driver.findElement(By.css('.status-bar__zoom-readout')).click();
    for (let i = 0; i < 5; i++) await driver.findElement(By.css('[aria-label="Zoom out"]')).click();
    assert.deepEqual(((s) => [s.zoom, s.readout])(await state()), ['0.6', '60%']);
    await pressKeys(Key.CONTROL, '/');
    await pressKeys(Key.CONTROL, '/');
    await eventually(async () => assert.equal((await state()).readout, '60%'));
    await pressKeys(Key.CONTROL, '0');
  });
});

describe('menus in the real window', () => {
  let app;
  let driver;
  let opened;
  let notes;
  let gone;

  before(async () => {
    const setup = profileWithOpener();
    opened = setup.opened;
    const folder = join(setup.profile.home, 'Documents');
    mkdirSync(folder);
    notes = join(folder, 'notes.md');
    gone = join(folder, 'gone.folira');
    writeFileSync(notes, '# Notes\n\nfirst line\n');
    mkdirSync(setup.profile.configDir, { recursive: true });
    const entries = [notes, gone].map((path) => ({ path, ts: '2026-01-01T00:00:00Z' }));
    writeFileSync(join(setup.profile.configDir, 'recent_files.json'), JSON.stringify({ entries }, null, 2));
    app = await launchApp({ profile: setup.profile });
    driver = app.driver;
  });
  after(async () => {
    await app?.close();
  });

  const page = (script, ...args) => driver.executeScript(script, ...args);
  const byText = (css, text) => By.xpath(`//*[contains(concat(' ', @class, ' '), ' ${css} ')][./*[1][normalize-space()=${JSON.stringify(text)}] or normalize-space(text())=${JSON.stringify(text)}]`);
  const menuButton = (label) => driver.findElement(By.xpath(`//button[contains(@class,'menu-item__button')][normalize-space()=${JSON.stringify(label)}]`));
  const openMenus = () => page(`return [...document.querySelectorAll('.menu-item--open')].map((m) => m.firstChild.textContent)`);

  /**
   * Points at an element. With the document focused, the driver drops its first pointer move
   * after a click over the page area, so the pointer gets there in two moves, as a hand's would.
   */
  async function pointAt(element) {
    await driver.actions().move({ origin: element, x: 1, y: 1 }).perform();
    await driver.actions().move({ origin: element }).perform();
  }

  /** Opens the menu, walks the flyouts under the pointer and clicks the last entry. */
  async function choose(...path) {
    await menuButton(path[0]).click();
    for (const label of path.slice(1, -1)) {
      const group = await driver.findElement(byText('menu-dropdown__item', label));
      await pointAt(group);
      await driver
        .wait(() => page(`return [...document.querySelectorAll('.menu-dropdown__item--has-flyout-open')].some((e) => e.firstChild.textContent === arguments[0])`, label), 3000)
        .catch(async (error) => {
          const open = await page(`return [...document.querySelectorAll('.menu-item--open, .menu-dropdown__item--has-flyout-open')].map((e) => e.className + ' ' + e.textContent.slice(0, 30))`);
          throw new Error(`${label} did not open its flyout; open: ${JSON.stringify(open)}`, { cause: error });
        });
    }
    const entries = await driver.findElements(byText('menu-dropdown__item', path.at(-1)));
    await entries.at(-1).click();
  }

  async function prepare(doc) {
    await page(
      `const editor = window.__foliraEditor;
       editor.setContentAtomic(arguments[0]);
       editor.raw.view.focus();
       editor.raw.commands.setTextSelection({ from: 1, to: 6 });
       window.__calls = [];
       window.print = () => window.__calls.push('print:' + document.getElementById('folira-print-page')?.textContent +
         (document.querySelector('.print-options') ? ' with dialog' : ''));`,
      doc,
    );
  }
  const paragraphs = (...texts) => ({ type: 'doc', content: texts.map((text) => ({ type: 'paragraph', content: text ? [{ type: 'text', text }] : [] })) });
  const dialogText = () => page(`const box = document.querySelector('.size-dialog'); return box ? box.querySelector('.size-dialog__header').textContent + '|' + box.querySelector('.size-dialog__message')?.innerText : null`);
  const pressDialogButton = async (label) => {
    const button = await driver.findElement(By.xpath(`//button[contains(@class,'size-dialog__btn')][normalize-space()=${JSON.stringify(label)}]`));
    await button.click();
    await driver.wait(until.stalenessOf(button), 5000, `the dialog stays after ${label}`);
  };
  /** The element, once the command that shows it has run. */
  const shownElement = (locator) => driver.wait(until.elementLocated(locator), 5000);
  /** Points at a menu entry with a flyout and waits for the flyout to open. */
  const openFlyout = async (label) => {
    await pointAt(await driver.findElement(byText('menu-dropdown__item', label)));
    await driver.wait(
      () => page(`return [...document.querySelectorAll('.menu-dropdown__item--has-flyout-open')].some((e) => e.firstChild.textContent === arguments[0])`, label),
      3000,
      `${label} did not open its flyout`,
    );
  };

  test('every menu opens, shows the shortcut texts of its commands and closes by its button', async () => {
    const expected = {
      File: { New: 'Ctrl+N', 'Open...': 'Ctrl+O', 'Open Recent': '', Save: 'Ctrl+S', 'Save As...': 'Ctrl+Shift+S', 'Print...': 'Ctrl+P', 'Print Setup...': '', Exit: 'Alt+F4' },
      Edit: { Undo: 'Ctrl+Z', Redo: 'Ctrl+Y', Cut: 'Ctrl+X', Copy: 'Ctrl+C', Paste: 'Ctrl+V', 'Select All': 'Ctrl+A', 'Find...': 'Ctrl+F', 'Replace...': 'Ctrl+H' },
      View: { 'Zoom In': 'Ctrl+=', 'Zoom Out': 'Ctrl+-', 'Reset Zoom': 'Ctrl+0', Theme: '', 'Toggle Sidebar': 'Ctrl+Alt+B', 'Toggle Status Bar': 'Ctrl+/', 'Full Screen': 'F11' },
      Insert: { 'Page Break': 'Ctrl+Enter', 'Horizontal Rule': '', 'Image...': '', 'Link...': '', 'Table...': '', 'Date / Time...': '' },
      Format: { Font: '', 'Font Size': '', Bold: 'Ctrl+B', Italic: 'Ctrl+I', Underline: 'Ctrl+U', Strikethrough: '', 'Inline Code': '', Paragraph: '', Alignment: '', 'Bullet List': '', 'Numbered List': '', Blockquote: '', 'Image Format': '', 'Clear Formatting': '' },
      Data: { 'Word Count...': '', 'Find Duplicates': '' },
      Help: { 'About QIRO Folira': '', Documentation: '', 'Check for Updates': '' },
    };
    for (const [label, entries] of Object.entries(expected)) {
      await menuButton(label).click();
      assert.deepEqual(await openMenus(), [label]);
      const shown = await page(`return Object.fromEntries([...document.querySelectorAll('.menu-dropdown > .menu-dropdown__item')].map((e) =>
        [e.firstChild.textContent, e.querySelector('.menu-dropdown__shortcut')?.textContent ?? '']))`);
      assert.deepEqual(shown, entries, label);
      await menuButton(label).click();
      assert.deepEqual(await openMenus(), []);
    }
    await choose('Format', 'Alignment', 'Justify');
    await menuButton('View').click();
    await openFlyout('Theme');
    const ticks = await page(`return [...document.querySelectorAll('.menu-flyout .menu-dropdown__item')].map((e) => e.textContent)`);
    assert.deepEqual(ticks, ['Dark\u2713', 'Light', 'Easy (High Contrast)', 'QIRO']);
    await driver.actions().sendKeys(Key.ESCAPE).perform();
    assert.deepEqual(await openMenus(), []);
  });

  // One row per command reached through the menus: what to start from and what the window shows after.
  const MENU_CASES = [
    { path: ['Format', 'Bold'], check: async () => assert.deepEqual(await page(`return window.__foliraEditor.getJSON().content[0].content[0].marks.map((m) => m.type)`), ['bold']) },
    { path: ['Format', 'Font', 'Arial'], check: async () => assert.match(await page(`return window.__foliraEditor.getHTML()`), /font-family: Arial/) },
    { path: ['Format', 'Font Size', '24 pt'], check: async () => assert.match(await page(`return window.__foliraEditor.getHTML()`), /font-size: 24px/) },
    { path: ['Format', 'Paragraph', 'Heading 2'], check: async () => assert.match(await page(`return window.__foliraEditor.getHTML()`), /^<h2>/) },
    { path: ['Format', 'Alignment', 'Align Center'], check: async () => assert.match(await page(`return window.__foliraEditor.getHTML()`), /text-align: center/) },
    { path: ['Insert', 'Horizontal Rule'], check: async () => assert.match(await page(`return window.__foliraEditor.getHTML()`), /<hr>/) },
    { path: ['Insert', 'Table...'], check: async () => assert.equal(await page(`return document.querySelectorAll('.ProseMirror table tr').length`), 3) },
    { path: ['Edit', 'Find...'], check: async () => assert.ok(await page(`return !!document.querySelector('.find-replace')`)) },
    { path: ['View', 'Zoom In'], check: async () => assert.equal(await page(`return document.querySelector('.status-bar__zoom-readout').textContent`), '110%') },
    { path: ['View', 'Theme', 'Light'], check: async () => assert.equal(await page(`return document.documentElement.dataset.theme + document.querySelector('.app').dataset.theme`), 'lightlight') },
    { path: ['View', 'Toggle Status Bar'], check: async () => assert.equal(await page(`return !!document.querySelector('.status-bar')`), false) },
    { path: ['File', 'Print...'], check: async () => assert.deepEqual(await page('return window.__calls'), ['print:@page { size: A4 portrait; margin: 20mm; }']) },
    {
      path: ['Data', 'Word Count...'],
      check: async () => assert.equal(await dialogText(), 'Word Count|Words: 2\nCharacters: 11\nCharacters (no spaces): 10\nLines: 1'),
    },
    {
      path: ['Help', 'Check for Updates'],
      check: async () =>
        assert.equal(
          await dialogText(),
          `Check for Updates|QIRO Folira v${VERSION} \u2014 you are running the latest version installed on this machine.\n\nAutomatic update checks are not enabled in this build. New releases are published at ${PRODUCT_PAGE}.`,
        ),
    },
    { path: ['Help', 'About QIRO Folira'], check: async () => assert.ok(await page(`return document.body.innerText.includes(arguments[0])`, VERSION)) },
    {
      path: ['Help', 'Documentation'],
      check: async () => {
        await driver.wait(async () => {
          try {
            return readFileSync(opened, 'utf8') === `${PRODUCT_PAGE}\n`;
          } catch {
            return false;
          }
        }, 5000);
        assert.equal(await page('return window.__foliraEditor !== undefined'), true);
      },
    },
  ];

  for (const { path, check } of MENU_CASES) {
    test(`${path.join(' > ')} runs its command`, async () => {
      await prepare(paragraphs('hello world'));
      await choose(...path);
      await eventually(async () => assert.deepEqual(await openMenus(), []));
      await eventually(check);
      // Back to the defaults the next row expects.
      await page(`document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
        document.querySelectorAll('.size-dialog__btn, .about-dialog button').forEach((b) => b.click());`);
      await page(`window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }))`);
      if (path.includes('Zoom In')) await choose('View', 'Reset Zoom');
      if (path.includes('Light')) await choose('View', 'Theme', 'Dark');
      if (path.includes('Toggle Status Bar')) await choose('View', 'Toggle Status Bar');
    });
  }

  test('the toolbar lists apply the entry they already show to a new selection', async () => {
    await prepare(paragraphs('first', 'second'));
    const sizes = await driver.findElement(By.css('.format-toolbar__select:not(.format-toolbar__select--font)'));
    await sizes.findElement(By.css('option[value="24"]')).click();
    await page(`window.__foliraEditor.raw.commands.setTextSelection({ from: 8, to: 14 })`);
    // A press opens the list; the driver can't pick from the desktop's pop-up, so it is closed
    // and the entry chosen the driver's way, as a change from what the pressed list shows.
    await sizes.click();
    await driver.wait(async () => (await sizes.getAttribute('value')) === '', 5000, 'the pressed list did not let go of its entry');
    const env = { ...process.env, DISPLAY: await ensureDisplay() };
    spawnSync('xdotool', ['key', 'Escape'], { env });
    await sizes.findElement(By.css('option[value="24"]')).click();
    assert.equal(await sizes.getAttribute('value'), '24');
    assert.equal(await page(`return window.__foliraEditor.getHTML().match(/font-size: 24px/g)?.length ?? 0`), 2);
  });

  test('Insert Link refuses a javascript: address and inserts a trimmed web address', async () => {
    await prepare(paragraphs('hello world'));
    await choose('Insert', 'Link...');
    const field = await shownElement(By.css('.size-dialog__input'));
    await field.clear();
    await field.sendKeys('  JavaScript:alert(1) ', Key.ENTER);
    await eventually(async () =>
      assert.equal(await dialogText(), 'Unsafe link scheme|Folira does not embed links with the "javascript:" scheme. Use http://, https://, or mailto:.'),
    );
    await pressDialogButton('OK');
    assert.doesNotMatch(await page('return window.__foliraEditor.getHTML()'), /href/);
    await choose('Insert', 'Link...');
    const again = await shownElement(By.css('.size-dialog__input'));
    await again.clear();
    await again.sendKeys(' https://example.com ', Key.CONTROL, Key.ENTER);
    await eventually(async () => assert.match(await page('return window.__foliraEditor.getHTML()'), /href="https:\/\/example.com"/));
    assert.equal(await page(`return window.__foliraEditor.getJSON().content.filter((n) => n.type === 'pageBreak').length`), 0);
  });

  test('Edit Alt Text starts from the image\'s current text', async () => {
    await prepare({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'image', attrs: { src: 'data:image/gif;base64,R0lGODlhAQABAAAAACw=', alt: 'A red kite' } }] }] });
    await page('window.__foliraEditor.raw.commands.setNodeSelection(1)');
    await choose('Format', 'Image Format', 'Edit Alt Text\u2026');
    const field = await shownElement(By.css('.size-dialog__input'));
    assert.equal(await field.getAttribute('value'), 'A red kite');
    await pressDialogButton('OK');
    assert.equal(await page('return window.__foliraEditor.getActiveImageAttrs().alt'), 'A red kite');
  });

  test('cut and paste move text through the desktop clipboard', async () => {
    await prepare(paragraphs('hello world'));
    await choose('Edit', 'Cut');
    await eventually(async () => assert.equal(await page('return window.__foliraEditor.getText()'), ' world'));
    const env = { ...process.env, DISPLAY: await ensureDisplay() };
    assert.equal(spawnSync('xclip', ['-o', '-selection', 'clipboard'], { env, encoding: 'utf8', timeout: 20000 }).stdout, 'hello');
    await page(`const e = window.__foliraEditor; e.raw.commands.setTextSelection(e.raw.state.doc.content.size - 1)`);
    await choose('Edit', 'Paste');
    await eventually(async () => assert.equal(await page('return window.__foliraEditor.getText()'), ' worldhello'));
    // The clipboard is the desktop's: the find field's own paste key reads the same text.
    await page(`window.__foliraEditor.raw.commands.setTextSelection({ from: 1, to: 3 })`);
    await choose('Edit', 'Copy');
    await choose('Edit', 'Find...');
    const field = await shownElement(By.css('.find-replace__input'));
    await field.sendKeys(Key.CONTROL, 'v');
    assert.equal(await field.getAttribute('value'), ' w');
    await field.sendKeys(Key.ESCAPE);
  });

  test('Print Setup values reach the page rule before the page prints, with the dialog gone', async () => {
    await prepare(paragraphs('hello world'));
    await choose('File', 'Print Setup...');
    await (await shownElement(By.css('#print-options-paper option[value="Letter"]'))).click();
    await driver.findElement(By.css('select:not(#print-options-paper) option[value="landscape"]')).click();
    const margin = await driver.findElement(By.css('.print-options input[type="number"]'));
    await margin.clear();
    await margin.sendKeys('12.5');
    await pressDialogButton('Print');
    await driver.wait(() => page('return window.__calls.length === 1'), 5000);
    assert.deepEqual(await page('return window.__calls'), ['print:@page { size: Letter landscape; margin: 12.5mm; }']);
    await choose('File', 'Print Setup...');
    assert.equal(await (await shownElement(By.css('#print-options-paper'))).getAttribute('value'), 'A4');
    await pressDialogButton('Cancel');
  });

  test('Insert > Date / Time inserts the chosen format as the clock gives it', async () => {
    const pad = (n) => String(n).padStart(2, '0');
    for (const [label, expected] of [
      ['Short date (2026-09-27)', (d) => [`${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`]],
      ['Time (15:35)', (d) => [`${pad(d.getHours())}:${pad(d.getMinutes())}`]],
      ['ISO (2026-09-27T15:35:00)', (d) => [d.toISOString().slice(0, 19)]],
    ]) {
      await prepare(paragraphs(''));
      const before = new Date(await page('return Date.now()'));
      await choose('Insert', 'Date / Time...');
      await (await shownElement(By.xpath(`//label[contains(@class,'datetime-dialog__format')][contains(normalize-space(), ${JSON.stringify(label)})]`))).click();
      await pressDialogButton('Insert');
      const after = new Date(await page('return Date.now()'));
      const text = await page('return window.__foliraEditor.getText()');
      const candidates = [...expected(before), ...expected(after)];
      if (label.startsWith('ISO')) {
        assert.match(text, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$/);
        assert.ok(text >= candidates[0] && text <= candidates[1], `${text} within ${candidates}`);
      } else {
        assert.ok(candidates.includes(text), `${text} in ${candidates}`);
      }
    }
  });

  test('the sidebar lists headings and duplicates, with empty texts, following the editor, and jumps to them', async () => {
    await prepare(paragraphs('plain'));
    await choose('View', 'Toggle Sidebar');
    const note = () => page(`return document.querySelector('.sidebar__empty')?.textContent ?? null`);
    await eventually(async () => assert.equal(await note(), 'No headings yet. Add a Heading in the Format menu.'));
    assert.equal(await page(`return document.querySelector('.sidebar__close').title`), 'Close (Ctrl+Alt+B)');
    await driver.findElement(byText('sidebar__tab', 'Duplicates')).click();
    assert.equal(await note(), 'No duplicate paragraphs found.');
    await page(`window.__foliraEditor.setContent({ type: 'doc', content: [
      { type: 'heading', attrs: { level: 1 }, content: [{ type: 'text', text: 'Intro' }] },
      { type: 'paragraph', content: [{ type: 'text', text: 'twice' }] },
      { type: 'paragraph', content: [{ type: 'text', text: 'twice' }] } ] })`);
    await driver.wait(() => page(`return document.querySelector('.sidebar__tab:nth-child(2)').textContent === 'Duplicates (1)'`), 3000);
    await driver.findElement(By.css('.sidebar__item--duplicate')).click();
    assert.deepEqual(await page('const s = window.__foliraEditor.getSelection(); return [s.from, s.to]'), [8, 13]);
    await driver.findElement(byText('sidebar__tab', 'Outline')).click();
    await driver.findElement(By.css('.sidebar__item--h1')).click();
    assert.deepEqual(await page('const s = window.__foliraEditor.getSelection(); return [s.from, s.to]'), [1, 6]);
    await driver.findElement(By.css('.sidebar__close')).click();
    assert.equal(await page(`return !!document.querySelector('.sidebar')`), false);
    await choose('Data', 'Find Duplicates');
    await eventually(async () => assert.equal(await page(`return document.querySelector('.sidebar__tab--active')?.textContent`), 'Duplicates (1)'));
    await driver.findElement(By.css('.sidebar__close')).click();
  });

  test('Open Recent opens a listed file, drops a missing one, and Clear Recent empties the list', async () => {
    await prepare(paragraphs(''));
    // The guard asks first while earlier cases left edits; the probe for the file answers a moment later.
    const nextDialog = async () => {
      await driver.wait(() => dialogText(), 5000);
      return dialogText();
    };
    await choose('File', 'Open Recent', gone);
    if ((await nextDialog()).startsWith('Unsaved changes')) await pressDialogButton('Discard');
    assert.match(await nextDialog(), /^File not found\|gone.folira is no longer at /);
    await pressDialogButton('OK');
    await choose('File', 'Open Recent', notes);
    await driver.wait(async () => (await dialogText()) !== null || page(`return window.__foliraEditor.getText().startsWith('Notes')`), 5000);
    if ((await dialogText())?.startsWith('Unsaved changes')) await pressDialogButton('Discard');
    await driver.wait(() => page(`return window.__foliraEditor.getText().startsWith('Notes')`), 5000);
    await menuButton('File').click();
    await openFlyout('Open Recent');
    assert.deepEqual(await page(`return [...document.querySelectorAll('.menu-flyout .menu-dropdown__item')].map((e) => e.textContent)`), [notes, 'Clear Recent']);
    await driver.findElement(byText('menu-dropdown__item', 'Clear Recent')).click();
    await pressDialogButton('Clear');
    await menuButton('File').click();
    assert.equal(await page(`return [...document.querySelectorAll('.menu-dropdown__item')].some((e) => e.textContent.startsWith('Open Recent'))`), false);
    await menuButton('File').click();
    assert.deepEqual(JSON.parse(readFileSync(join(app.profile.configDir, 'recent_files.json'), 'utf8')).entries, []);
  });
});
