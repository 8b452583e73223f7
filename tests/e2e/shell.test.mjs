// The application around the editor as a user meets it: the splash, the title and badge,
// the counts, the document flows with their questions and messages, the theme and the About box.
// Flows are started through the automation build's page hook, as the menu would start them;
// their dialogs are answered by clicking, and the native file dialogs through the X server.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import {
  answerFileDialog,
  findWindows,
  launchApp,
  launchDirect,
  makeProfile,
  pressKeyIn,
  PRODUCT_BINARY,
  typeIntoWindow,
  VERSION,
  webProcessOf,
} from './harness.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const DESTRUCTIVE_RED = 'rgb(192, 57, 43)';

/** Page helpers bound to one running window. */
function pageOf(driver) {
  const run = (script, ...args) => driver.executeScript(script, ...args);
  const helpers = {
    run,
    /** Starts a flow without waiting for it, as a menu entry does. */
    start: (name, ...args) => run('void window.__foliraApp.flows[arguments[0]](...arguments[1]);', name, args),
    /** Runs a flow to its end. */
    flow: (name, ...args) =>
      run('return window.__foliraApp.flows[arguments[0]](...arguments[1]).then(() => null);', name, args),
    session: () => run('return window.__foliraApp.session();'),
    text: () => run('return window.__foliraEditor.getText();'),
    view: () =>
      run(`return {
        title: document.title,
        badge: document.querySelector('.file-badge').textContent,
        counts: [...document.querySelectorAll('.status-bar__count')].map((e) => e.textContent),
        banner: document.querySelector('.error-banner span')?.textContent ?? null,
      };`),
    /** The view once the counts, which follow typing when it pauses, show the figures awaited. */
    async viewCounting(...counts) {
      await driver.wait(async () => (await helpers.view()).counts.join() === counts.join(), 5000, `the counts did not reach ${counts}`);
      return helpers.view();
    },
    async dialog() {
      await driver.wait(() => run("return !!document.querySelector('.size-dialog')"), 10000, 'no dialog appeared');
      const box = await driver.findElement(By.css('.size-dialog'));
      const buttons = await box.findElements(By.css('.size-dialog__footer button'));
      return {
        title: await run("return document.querySelector('.size-dialog__header').textContent;"),
        message: await (await box.findElement(By.css('.size-dialog__body'))).getText(),
        buttons: await Promise.all(buttons.map((b) => run('return arguments[0].textContent;', b))),
        okColour: await run("return getComputedStyle(document.querySelector('.size-dialog__btn--primary')).backgroundColor;"),
      };
    },
    /** Clicks a button of the open dialog and waits for the dialog to go. */
    async answer(label) {
      const button = await driver.findElement(By.xpath(`//div[@class='size-dialog__footer']/button[text()='${label}']`));
      await button.click();
      await driver.wait(() => run("return !document.querySelector('.size-dialog')"), 5000, 'the dialog stayed');
    },
    async typeInPage(...keys) {
      await (await driver.findElement(By.css('.editor-host .ProseMirror'))).click();
      await driver.actions().sendKeys(...keys).perform();
    },
    /** Waits until the flows have settled into a state that passes the check. */
    async until(check, what) {
      await driver.wait(async () => check(await helpers.session()), 10000, what);
    },
  };
  return helpers;
}

describe('start-up and the splash', () => {
  let app;
  let page;
  before(async () => {
    app = await launchApp({ splashGone: false });
    page = pageOf(app.driver);
  });
  after(async () => {
    await app?.close();
  });

  test('an untitled, clean, empty document in the dark theme', async () => {
    assert.deepEqual(await page.view(), {
      title: 'Untitled \u2014 QIRO Folira',
      badge: 'Untitled.folira',
      counts: ['0', '0'],
      banner: null,
    });
    const frame = await page.run(`return {
      theme: document.querySelector('.app').dataset.theme,
      rootTheme: document.documentElement.dataset.theme,
      stored: localStorage.getItem('folira.theme'),
      accent: !!document.querySelector('.app > .title-accent'),
      hostTop: document.querySelector('.editor-host').getBoundingClientRect().top,
      heading: document.querySelector('.toolbar h1').textContent,
    };`);
    assert.deepEqual(frame, { theme: 'dark', rootTheme: 'dark', stored: 'dark', accent: true, hostTop: 102, heading: 'FOLIRA' });
    assert.deepEqual(await app.invoke('get_current_path'), { ok: true, value: null });
  });

  /** Reloads the page and answers the page's clock when the splash was first seen, soon after it appeared. */
  async function reloadUntilSplash() {
    await page.run('window.__beforeReload = true;');
    await app.driver.navigate().refresh();
    let seenAt = null;
    await app.driver.wait(async () => {
      seenAt = await page.run(
        "return !window.__beforeReload && document.querySelector('.folira-splash') ? performance.now() : null;",
      );
      return seenAt !== null;
    }, 10000, 'the splash did not come back');
    return seenAt;
  }

  test('the splash shows its texts, holds 1500 ms, fades for 220 ms and goes', async () => {
    const seenAt = await reloadUntilSplash();
    const seen = await page.run(`
      const splash = () => document.querySelector('.folira-splash');
      const texts = splash() && {
        name: splash().querySelector('.folira-splash__name').textContent,
        tagline: splash().querySelector('.folira-splash__tagline').textContent,
        status: splash().querySelector('.folira-splash__status').textContent,
        logo: splash().querySelector('img').getAttribute('src'),
        inBody: splash().parentElement === document.body,
        transition: getComputedStyle(splash()).transition,
      };
      const shown = performance.now();
      let fadeAt = null;
      while (splash()) {
        if (fadeAt === null && splash().getAttribute('aria-hidden') === 'true') fadeAt = performance.now();
        await new Promise((r) => setTimeout(r, 10));
      }
      return { texts, shown, fadeAt, goneAt: performance.now() };`);
    assert.deepEqual(seen.texts, {
      name: 'QIRO Folira',
      tagline: `Human / AI \u2014 Developmentv${VERSION}`,
      status: 'Loading document\u2026',
      logo: '/folira-icon.png',
      inBody: true,
      transition: 'opacity 0.22s ease-out',
    });
    assert.ok(seen.fadeAt !== null, 'the splash faded before it left');
    assert.ok(seen.fadeAt >= 1500, `the fade began ${seen.fadeAt} ms after the page started`);
    assert.ok(seen.fadeAt - seenAt <= 1650, `the fade began ${seen.fadeAt - seenAt} ms after the splash was seen`);
    const fade = seen.goneAt - seen.fadeAt;
    assert.ok(fade >= 120 && fade < 600, `the fade lasted ${fade} ms`);
  });

  test('the hold switch keeps the editor from being ready for 8 s', async () => {
    await page.run("localStorage.setItem('__qiro_folira_hold', '1');");
    try {
      const seenAt = await reloadUntilSplash();
      const seen = await page.run(`
        await new Promise((r) => setTimeout(r, 3000));
        const early = { ready: window.__foliraApp.ready, splash: !!document.querySelector('.folira-splash') };
        while (!window.__foliraApp?.ready) await new Promise((r) => setTimeout(r, 20));
        return { early, readyAt: performance.now() };`);
      assert.deepEqual(seen.early, { ready: false, splash: true });
      assert.ok(seen.readyAt >= 8000, `ready ${seen.readyAt} ms after the page started`);
      const held = seen.readyAt - seenAt;
      assert.ok(held >= 6500 && held <= 8700, `ready ${held} ms after the splash was seen`);
    } finally {
      await page.run("localStorage.removeItem('__qiro_folira_hold');");
    }
  });
});

describe('writing and New', () => {
  let app;
  let page;
  before(async () => {
    app = await launchApp();
    page = pageOf(app.driver);
  });
  after(async () => {
    await app?.close();
  });

  test('typing marks the title and the badge and counts words and characters', async () => {
    await page.typeInPage('Hello world');
    assert.deepEqual(await page.viewCounting('2', '10'), {
      title: 'Untitled \u2022 \u2014 QIRO Folira',
      badge: 'Untitled.folira \u2022',
      counts: ['2', '10'],
      banner: null,
    });
    await app.driver.actions().sendKeys(' \u{1F600}').perform();
    assert.deepEqual((await page.viewCounting('3', '12')).counts, ['3', '12']);
    assert.equal((await page.session()).dirty, true);
  });

  test('New asks about unsaved changes: Cancel keeps them, Discard empties, Undo brings them back', async () => {
    const before = await page.text();
    await page.start('handleNew');
    assert.deepEqual(await page.dialog(), {
      title: 'Unsaved changes',
      message: 'You have unsaved changes. Discard them?',
      buttons: ['Cancel', 'Discard'],
      okColour: DESTRUCTIVE_RED,
    });
    await page.answer('Cancel');
    assert.equal(await page.text(), before);
    assert.equal((await page.view()).title, 'Untitled \u2022 \u2014 QIRO Folira');

    await page.start('handleNew');
    await page.dialog();
    await page.answer('Discard');
    await page.until((s) => !s.dirty, 'New left the document dirty');
    assert.equal(await page.text(), '');
    assert.deepEqual(await page.view(), {
      title: 'Untitled \u2014 QIRO Folira',
      badge: 'Untitled.folira',
      counts: ['0', '0'],
      banner: null,
    });

    await (await app.driver.findElement(By.css('.editor-host .ProseMirror'))).click();
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('z').keyUp(Key.CONTROL).perform();
    assert.equal(await page.text(), before);
    assert.equal((await page.view()).title, 'Untitled \u2022 \u2014 QIRO Folira');
  });
});

describe('documents on disk', () => {
  const profile = makeProfile();
  const docs = join(profile.home, 'Documents');
  const good = join(docs, 'good.folira');
  const gone = join(docs, 'gone.folira');
  const unsupported = join(docs, 'data.xyz');
  const malformed = join(docs, 'malformed.folira');
  const recentFile = join(profile.configDir, 'recent_files.json');
  const readRecent = () => JSON.parse(readFileSync(recentFile, 'utf8')).entries.map((entry) => entry.path);
  const CREATED = '2020-01-02T03:04:05.000Z';
  let app;
  let page;

  before(async () => {
    mkdirSync(docs, { recursive: true });
    mkdirSync(profile.configDir, { recursive: true });
    const record = {
      v: 1,
      doc: { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'Kept words here' }] }] },
      meta: { createdAt: CREATED, modifiedAt: CREATED, app: `QIRO Folira ${VERSION}` },
    };
    writeFileSync(good, JSON.stringify(record, null, 2));
    writeFileSync(unsupported, 'x');
    writeFileSync(malformed, '{ "v": 1, "doc": ');
    const entries = [good, gone, unsupported, malformed].map((path) => ({ path, ts: '2026-12-01T10:00:00Z' }));
    writeFileSync(recentFile, JSON.stringify({ entries }, null, 2));
    app = await launchApp({ profile });
    page = pageOf(app.driver);
  });
  after(async () => {
    await app?.close();
  });

  test('the recent list comes from the host at start-up', async () => {
    await page.until((s) => s.recentFiles.length === 4, 'the recent list did not arrive');
    assert.deepEqual((await page.session()).recentFiles.map((entry) => entry.path), [good, gone, unsupported, malformed]);
  });

  test('Open Recent on a .folira file opens it clean under its name and tells the host', async () => {
    await page.flow('handleOpenPath', good);
    assert.equal(await page.text(), 'Kept words here');
    assert.deepEqual(await page.view(), {
      title: 'good \u2014 QIRO Folira',
      badge: 'good.folira',
      counts: ['3', '13'],
      banner: null,
    });
    assert.deepEqual(await app.invoke('get_current_path'), { ok: true, value: good });
    assert.equal(readRecent()[0], good);
  });

  test('Save keeps the creation time and writes a new modification time', async () => {
    await page.typeInPage(Key.END, ' and more');
    assert.equal((await page.view()).badge, 'good.folira \u2022');
    await page.flow('handleSave');
    const saved = JSON.parse(readFileSync(good, 'utf8'));
    assert.equal(saved.meta.createdAt, CREATED);
    assert.notEqual(saved.meta.modifiedAt, CREATED);
    assert.equal(saved.doc.content[0].content[0].text, 'Kept words here and more');
    assert.deepEqual(await page.viewCounting('5', '20'), { title: 'good \u2014 QIRO Folira', badge: 'good.folira', counts: ['5', '20'], banner: null });
  });

  test('a recent file that is gone is named in a three-line message and leaves the list', async () => {
    await page.start('handleOpenPath', gone);
    const shown = await page.dialog();
    assert.equal(shown.title, 'File not found');
    assert.equal(shown.message, `gone.folira is no longer at ${gone}.\n\nIt has been removed from your recent files.`);
    assert.deepEqual(shown.buttons, ['OK']);
    await page.answer('OK');
    assert.equal(readRecent().includes(gone), false);
    assert.equal((await page.session()).recentFiles.some((entry) => entry.path === gone), false);
    assert.equal((await page.view()).badge, 'good.folira');
  });

  test('a file of an unknown type is refused with the list of what opens', async () => {
    await page.start('handleOpenPath', unsupported);
    assert.deepEqual(await page.dialog(), {
      title: 'Cannot open this file',
      message:
        'data.xyz is a .xyz file.\n\nFolira can open .folira, .docx, .md, .markdown, .txt, .rtf, .png, .jpg, .jpeg, .gif, .bmp, .webp, .tif, .tiff, .svg and .ico files.',
      buttons: ['OK'],
      okColour: await page.run("return getComputedStyle(document.querySelector('.size-dialog__btn--primary')).backgroundColor;"),
    });
    await page.answer('OK');
    assert.equal((await page.view()).badge, 'good.folira');
  });

  test('a malformed .folira file shows the banner until it is dismissed', async () => {
    await page.flow('handleOpenPath', malformed);
    const { banner, badge } = await page.view();
    assert.equal(banner, 'Failed to open malformed.folira: This file is damaged or is not a QIRO Folira document: its text cannot be read as one.');
    assert.equal(badge, 'good.folira');
    const placement = await page.run(`const b = document.querySelector('.error-banner');
      return [b.getAttribute('role'), innerHeight - b.getBoundingClientRect().bottom];`);
    assert.deepEqual(placement, ['alert', 32]);
    await (await app.driver.findElement(By.xpath("//div[@class='error-banner']/button[text()='Dismiss']"))).click();
    assert.equal((await page.view()).banner, null);
  });

  for (const [name, check] of [
    ['letter.docx', (bytes) => assert.equal(bytes.subarray(0, 2).toString(), 'PK')],
    ['letter.md', (bytes) => assert.equal(bytes.toString(), 'Kept words here and more\n')],
    ['letter.txt', (bytes) => assert.equal(bytes.toString(), 'Kept words here and more\n')],
    ['letter.folira', (bytes) => assert.notEqual(JSON.parse(bytes.toString()).meta.createdAt, CREATED)],
  ]) {
    test(`Save As through the native dialog writes ${name} and adopts it`, async () => {
      const target = join(docs, name);
      await page.start('handleSaveAs');
      await answerFileDialog('Save As', target);
      await page.until((s) => s.recentFiles[0]?.path === target, 'Save As did not adopt the path');
      check(readFileSync(target));
      assert.deepEqual(await page.view(), {
        title: `letter \u2014 QIRO Folira`,
        badge: name,
        counts: ['5', '20'],
        banner: null,
      });
      assert.equal(readRecent()[0], target);
    });
  }

  test('Save As onto another existing file asks first, once, in the page; Cancel writes nothing', async () => {
    const before = readFileSync(good, 'utf8');
    await page.start('handleSaveAs');
    await answerFileDialog('Save As', join(docs, 'renamed.folira'));
    await page.until((s) => s.currentPath.endsWith('renamed.folira'), 'Save As did not adopt the path');
    await page.start('handleSaveAs');
    await answerFileDialog('Save As', good);
    assert.deepEqual(await findWindows('^Save As$', 1000), [], 'the chooser closed without a question of its own');
    assert.deepEqual(await page.dialog(), {
      title: 'Replace existing file?',
      message: 'good.folira already exists. Replace it?',
      buttons: ['Cancel', 'Replace'],
      okColour: DESTRUCTIVE_RED,
    });
    await page.answer('Cancel');
    assert.equal(readFileSync(good, 'utf8'), before);
    assert.equal((await page.view()).badge, 'renamed.folira');
  });

  test('Save As gives a dotted name the selected filter\'s extension, starts in the open document\'s folder, and asks once before replacing', async () => {
    const board = join(docs, 'Board');
    mkdirSync(board);
    const agenda = join(board, 'agenda.md');
    const older = join(board, 'Agenda 1.5.md');
    writeFileSync(agenda, '# Agenda\n');
    writeFileSync(older, 'kept\n');
    await page.flow('handleOpenPath', agenda);
    const saveAs = async (typed) => {
      await (await app.driver.findElement(By.css('.editor-host .ProseMirror'))).click();
      await app.driver.actions().keyDown(Key.CONTROL).keyDown(Key.SHIFT).sendKeys('s').keyUp(Key.SHIFT).keyUp(Key.CONTROL).perform();
      // Typed without a folder, the name lands in the folder the chooser starts in.
      await answerFileDialog('Save As', typed);
    };

    await saveAs('Minutes 18.12');
    const minutes = join(board, 'Minutes 18.12.md');
    await page.until((s) => s.currentPath === minutes, 'Save As did not write Minutes 18.12.md');
    assert.equal(readFileSync(minutes, 'utf8'), '# Agenda\n');
    assert.equal(existsSync(join(board, 'Minutes 18.12')), false);
    assert.equal(await page.run("return document.querySelector('.size-dialog');"), null, 'a new file asks nothing');

    await saveAs('Agenda 1.5');
    assert.deepEqual(await page.dialog(), {
      title: 'Replace existing file?',
      message: 'Agenda 1.5.md already exists. Replace it?',
      buttons: ['Cancel', 'Replace'],
      okColour: DESTRUCTIVE_RED,
    });
    await page.answer('Cancel');
    assert.equal(readFileSync(older, 'utf8'), 'kept\n');

    await saveAs('Agenda 1.5.md');
    assert.deepEqual(await findWindows('^Save As$', 1000), [], 'the chooser closed without a question of its own');
    assert.equal((await page.dialog()).message, 'Agenda 1.5.md already exists. Replace it?');
    await page.answer('Replace');
    await page.until((s) => s.currentPath === older, 'Replace did not adopt the file');
    assert.equal(readFileSync(older, 'utf8'), '# Agenda\n');
  });

  test('Open through the native dialog', async () => {
    await page.start('handleOpen');
    await answerFileDialog('Open', good);
    await page.until((s) => s.currentPath === good, 'Open did not load the file');
    assert.equal(await page.text(), 'Kept words here and more');
  });

  test('Clear Recent asks, then writes the empty list', async () => {
    await page.start('handleClearRecent');
    assert.deepEqual(await page.dialog(), {
      title: 'Clear recent files?',
      message: 'This removes every entry from your recent files list. The files themselves stay where they are on disk.',
      buttons: ['Cancel', 'Clear'],
      okColour: DESTRUCTIVE_RED,
    });
    await page.answer('Clear');
    await page.until((s) => s.recentFiles.length === 0, 'the list stayed');
    assert.deepEqual(JSON.parse(readFileSync(recentFile, 'utf8')), { entries: [] });
  });
});

describe('the theme and the About box', () => {
  test('a chosen theme survives a relaunch', async () => {
    const profile = makeProfile();
    try {
      let app = await launchApp({ profile, keepProfile: true });
      try {
        await (await app.driver.findElement(By.css('.settings-popover__trigger'))).click();
        await (await app.driver.findElement(By.xpath("//button[contains(@class,'settings-popover__theme')][span[text()='Light']]"))).click();
        assert.equal(await app.driver.executeScript("return document.querySelector('.app').dataset.theme;"), 'light');
      } finally {
        await app.close();
      }
      app = await launchApp({ profile, keepProfile: true });
      try {
        const look = await app.driver.executeScript(`return {
          theme: document.querySelector('.app').dataset.theme,
          bg: getComputedStyle(document.documentElement).getPropertyValue('--folira-bg'),
          active: document.querySelector('.settings-popover__trigger') !== null };`);
        assert.deepEqual(look, { theme: 'light', bg: '#f6f8fa', active: true });
      } finally {
        await app.close();
      }
    } finally {
      profile.remove();
    }
  });

  test('About shows its texts with the focus on OK and closes three ways', async () => {
    const app = await launchApp();
    const page = pageOf(app.driver);
    try {
      const open = async () => {
        await page.run('window.__foliraApp.showAbout();');
        await app.driver.wait(() => page.run("return !!document.querySelector('.about-dialog')"), 5000);
      };
      const isOpen = () => page.run("return !!document.querySelector('.about-dialog')");
      await open();
      const texts = await page.run(`return {
        header: document.getElementById('about-dialog-title').textContent,
        title: document.querySelector('.about-dialog__title').textContent,
        subtitle: document.querySelector('.about-dialog__subtitle').textContent,
        version: document.querySelector('.about-dialog__row--version').textContent,
        focused: document.activeElement.textContent,
      };`);
      assert.deepEqual(texts, {
        header: 'About QIRO Folira',
        title: 'QIRO Folira',
        subtitle: 'QIRO Kelvane Studios',
        version: `v${VERSION}`,
        focused: 'OK',
      });
      await app.driver.actions().sendKeys(Key.ENTER).perform();
      assert.equal(await isOpen(), false, 'Enter on OK closes');

      await open();
      await app.driver.actions().sendKeys(Key.ESCAPE).perform();
      assert.equal(await isOpen(), false, 'Escape closes');

      await open();
      await (await app.driver.findElement(By.css('.about-dialog__copy'))).click();
      assert.equal(await isOpen(), true, 'a click inside leaves it open');
      await app.driver.actions().move({ x: 5, y: 5 }).click().perform();
      assert.equal(await isOpen(), false, 'a click beside the box closes');
    } finally {
      await app.close();
    }
  });
});

describe('closing the window', () => {
  // The product build, driven by X input alone: a page under automation has its leave
  // questions answered by the automation, so only a window without it shows the real question.
  const TITLE = 'QIRO Folira';
  const DIRTY_TITLE = 'Untitled \u2022 \u2014 QIRO Folira';
  const stillRunning = async (app, ms) => {
    const outcome = await Promise.race([app.exited.then(() => 'exited'), sleep(ms).then(() => 'running')]);
    return outcome === 'running';
  };

  async function launchProduct() {
    const app = await launchDirect({ binary: PRODUCT_BINARY, attach: false });
    const [window] = await findWindows(`^Untitled \u2014 ${TITLE}$`, 30000);
    assert.ok(window, 'the window opened');
    return { app, window };
  }

  /** Types into the page until its title shows unsaved changes: while the splash is up, a click reaches no document. */
  async function makeUnsavedChanges(window) {
    for (let attempt = 0; attempt < 20; attempt++) {
      typeIntoWindow(window, { x: 640, y: 300 }, 'Unsaved words');
      if ((await findWindows(`^${DIRTY_TITLE}$`, 1000)).length) return;
    }
  }

  /** Asks the window to close in the way given and finds the question that appears over it. */
  async function requestCloseAndFindQuestion(title, request) {
    const before = await findWindows(`^${title}$`);
    request();
    for (let i = 0; i < 100; i++) {
      const fresh = (await findWindows(`^${title}$`, 0)).filter((id) => !before.includes(id));
      if (fresh.length) return fresh[0];
      await sleep(100);
    }
    return null;
  }

  test('closes at once when nothing is unsaved', async () => {
    const { app } = await launchProduct();
    try {
      app.child.kill('SIGTERM');
      assert.deepEqual(await app.waitForExit(), { code: 0, signal: null });
    } finally {
      await app.stop();
      app.profile.remove();
    }
  });

  // The close box (as the session's end asks) and the page's own close from File > Exit (Alt+F4 reaches the page).
  for (const [way, request] of [
    ['the close box', (app) => app.child.kill('SIGTERM')],
    ['File > Exit', (app, window) => pressKeyIn(window, 'alt+F4')],
  ]) {
    test(`with unsaved changes ${way} asks first: Cancel keeps the window, Discard closes it`, async () => {
      const { app, window } = await launchProduct();
      try {
        await makeUnsavedChanges(window);
        assert.deepEqual(await findWindows(`^${DIRTY_TITLE}$`), [window], 'typing marks the title');
        const question = await requestCloseAndFindQuestion(DIRTY_TITLE, () => request(app, window));
        assert.ok(question, 'a native question appeared');
        pressKeyIn(question, 'Escape');
        assert.equal(await stillRunning(app, 1500), true, 'Cancel keeps the window open');
        assert.deepEqual(await findWindows(`^${DIRTY_TITLE}$`), [window], 'the question is gone, the changes stay');

        const again = await requestCloseAndFindQuestion(DIRTY_TITLE, () => request(app, window));
        assert.ok(again, 'the question came again');
        pressKeyIn(again, 'alt+d');
        assert.deepEqual(await app.waitForExit(), { code: 0, signal: null });
      } finally {
        await app.stop();
        app.profile.remove();
      }
    });
  }

  test('a page that never answers does not make the window impossible to close', async () => {
    const { app } = await launchProduct();
    const page = webProcessOf(app.child.pid);
    try {
      assert.ok(page, 'the page runs in a process of its own');
      process.kill(page, 'SIGSTOP');
      // As a user would, the close box is pressed again until the window goes.
      let outcome = null;
      for (const deadline = Date.now() + 15000; !outcome && Date.now() < deadline; ) {
        app.child.kill('SIGTERM');
        outcome = await Promise.race([app.exited, sleep(500).then(() => null)]);
      }
      assert.deepEqual(outcome, { code: 0, signal: null });
    } finally {
      if (page) {
        try {
          process.kill(page, 'SIGCONT');
        } catch {
          /* already gone with its host */
        }
      }
      await app.stop();
      app.profile.remove();
    }
  });
});
