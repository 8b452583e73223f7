// The host as a user meets it: the real executable, its window, its view.

import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { connect } from 'node:net';
import { existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { endProcess, ensureDisplay, findWindows, freePort, hostCaughtUp, launchApp, launchDirect, makeProfile, newWebProcessOf, PRODUCT_BINARY, webProcessOf } from './harness.mjs';

const TEN_MEMBERS = ['width', 'height', 'x', 'y', 'prev_x', 'prev_y', 'maximized', 'visible', 'decorated', 'fullscreen'];

describe('a running window', () => {
  let app;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
  });

  test('opens at 1280 by 800 with the page served from the embedded assets', async () => {
    const page = await app.driver.executeScript(`
      const root = await fetch('/');
      const missing = await fetch('/no/such/file');
      const favicon = await fetch('/favicon.png');
      return {
        size: [window.innerWidth, window.innerHeight],
        href: location.href,
        root: [root.status, root.headers.get('Content-Type'), await root.text()],
        missing: await missing.text(),
        faviconType: favicon.headers.get('Content-Type'),
        title: document.title,
      };`);
    assert.deepEqual(page.size, [1280, 800]);
    assert.equal(page.href, 'folira://app/index.html');
    assert.equal(page.root[0], 200);
    assert.match(page.root[1], /^text\/html/);
    assert.match(page.root[2], /<div id="root">/);
    assert.equal(page.missing, page.root[2], 'an unknown path serves the start page');
    assert.equal(page.faviconType, 'image/png');
    assert.equal(page.title, 'Untitled \u2014 QIRO Folira');
  });

  test('answers unknown commands and argument errors with plain text', async () => {
    assert.deepEqual(await app.invoke('Read_Text_File', {}), {
      ok: false,
      error: 'Command Read_Text_File not found',
      type: 'string',
    });
    assert.deepEqual(await app.invoke('read_text_file', {}), {
      ok: false,
      error: 'invalid args `path` for command `read_text_file`: command read_text_file missing required key path',
      type: 'string',
    });
    for (const [value, reason] of [
      [256, 'invalid value: integer `256`, expected u8'],
      [-1, 'invalid value: integer `-1`, expected u8'],
    ]) {
      const answer = await app.invoke('write_docx_file', { path: '/tmp/never-written.docx', contents: [1, value] });
      assert.equal(answer.error, `invalid args \`contents\` for command \`write_docx_file\`: ${reason}`);
    }
    assert.equal(existsSync('/tmp/never-written.docx'), false);
    const missingBoth = await app.invoke('last_dir_set', {});
    assert.match(missingBoth.error, /missing required key extension$/);
  });

  test('keeps the current path between calls, extra members ignored', async () => {
    assert.deepEqual(await app.invoke('set_current_path', { path: 'C:\\Docs\\Report.folira', extra: 1 }), {
      ok: true,
      value: null,
    });
    assert.deepEqual(await app.invoke('get_current_path'), { ok: true, value: 'C:\\Docs\\Report.folira' });
    assert.match((await app.invoke('set_current_path', { path: 5 })).error, /^invalid args `path`/);
    assert.deepEqual(await app.invoke('get_current_path'), { ok: true, value: 'C:\\Docs\\Report.folira' });
    await app.invoke('set_current_path', {});
    assert.deepEqual(await app.invoke('get_current_path'), { ok: true, value: null });
  });

  test('refuses calls without the invoke key', async () => {
    const answer = await app.driver.executeScript(`
      const response = await fetch('/__ipc/get_current_path', { method: 'POST', body: '{}',
        headers: { 'X-Folira-Json-Length': '2' } });
      return [response.status, await response.text()];`);
    assert.deepEqual(answer, [400, 'invalid invoke key']);
  });

  test('lets the page call granted plug-in commands only', async () => {
    for (const name of ['plugin:shell|open', 'plugin:window-state|save_window_state', 'plugin:fs|write_file', 'plugin:fs|remove']) {
      const answer = await app.invoke(name, { path: join(app.profile.configDir, 'x') });
      assert.equal(answer.ok, false, name);
      assert.match(answer.error, /not allowed$/, name);
    }
    mkdirSync(app.profile.configDir, { recursive: true });
    writeFileSync(join(app.profile.configDir, 'note.txt'), 'inside');
    assert.deepEqual(await app.invoke('plugin:fs|read_text_file', { path: join(app.profile.configDir, 'note.txt') }), {
      ok: true,
      value: 'inside',
    });
    const outside = join(app.profile.home, 'Documents', 'note.txt');
    mkdirSync(join(app.profile.home, 'Documents'));
    writeFileSync(outside, 'outside');
    for (const path of [outside, join(app.profile.configDir, '..', '..', 'Documents', 'note.txt'), join(app.profile.dataDir, 'webview', 'x')]) {
      const answer = await app.invoke('plugin:fs|read_text_file', { path });
      assert.equal(answer.ok, false, path);
      assert.match(answer.error, /^forbidden path/, path);
    }
  });

  test('alert returns at once and shows a native message box', async () => {
    const elapsed = await app.driver.executeScript(
      'const start = performance.now(); alert("Saved elsewhere"); return performance.now() - start;',
    );
    assert.ok(elapsed < 500, `alert blocked for ${elapsed} ms`);
    const display = await ensureDisplay();
    let windows = [];
    for (let i = 0; i < 20 && windows.length < 2; i++) {
      const found = spawnSync('xdotool', ['search', '--onlyvisible', '--name', 'QIRO Folira'], {
        env: { ...process.env, DISPLAY: display },
        encoding: 'utf8',
      });
      windows = found.stdout.split('\n').filter(Boolean);
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.ok(windows.length >= 2, 'the message box is on screen beside the main window');
  });

  test('a link that opens a new window goes nowhere', async () => {
    await app.driver.executeScript(`
      const link = document.createElement('a');
      link.href = 'https://example.invalid/';
      link.target = '_blank';
      link.textContent = 'away';
      document.body.appendChild(link);
      link.click();
      link.remove();`);
    await hostCaughtUp(app.driver);
    const href = await app.driver.executeScript('return location.href;');
    assert.equal(href, 'folira://app/index.html');
  });
});

describe('start and exit', () => {
  test('closing the window exits with 0 and remembers the geometry', async () => {
    const app = await launchDirect();
    try {
      await app.closeFromPage();
      assert.deepEqual(await app.waitForExit(), { code: 0, signal: null });
      const states = JSON.parse(readFileSync(join(app.profile.configDir, '.window-state.json'), 'utf8'));
      assert.deepEqual(Object.keys(states), ['main']);
      assert.deepEqual(Object.keys(states.main), TEN_MEMBERS);
      assert.equal(states.main.width, 1280);
      assert.equal(states.main.height, 800);
    } finally {
      await app.stop();
      app.profile.remove();
    }
  });

  // A plain array is turned into bytes a slice at a time before it leaves: the later call must still leave after it.
  for (const [form, size, make] of [
    ['typed', 64 * 1024 * 1024, 'new Uint8Array(arguments[1]).fill(7)'],
    ['plain', 8 * 1024 * 1024, 'new Array(arguments[1]).fill(7)'],
  ]) {
    test(`closing the window waits for a document write still in flight (${form} bytes)`, async () => {
      const app = await launchDirect();
      const path = join(app.profile.home, 'large.docx');
      try {
        await app.driver.executeScript(`
          const invoke = window.__FOLIRA__.core.invoke;
          invoke('write_docx_file', { path: arguments[0], contents: ${make} });
          // Answered only after the write above has reached the host.
          await invoke('path_exists', { path: arguments[0] });`, path, size);
        // Closed once this script has answered, so the session does not lose its answer with the window.
        await app.closeFromPage();
        assert.equal((await app.waitForExit()).code, 0);
        assert.equal(statSync(path).size, size);
      } finally {
        await app.stop();
        app.profile.remove();
      }
    });
  }

  test('a large write followed at once by the page closing its window is written whole before the exit', async () => {
    const app = await launchDirect();
    const path = join(app.profile.home, 'large.folira');
    const size = 150 * 1024 * 1024;
    try {
      // Nothing waits for the write: the close is sent right behind it, while its text is still being prepared.
      await app.driver.executeScript(`
        window.__FOLIRA__.core.invoke('write_folira_file', { path: arguments[0], contents: 'x'.repeat(arguments[1]) });
        setTimeout(() => window.close(), 0);`, path, size);
      assert.deepEqual(await app.waitForExit(), { code: 0, signal: null });
      assert.equal(statSync(path).size, size);
    } finally {
      await app.stop();
      app.profile.remove();
    }
  });

  test('a close from the page still ends the program after its view restarted', async () => {
    const app = await launchDirect();
    try {
      const killed = webProcessOf(app.child.pid);
      process.kill(killed, 'SIGKILL');
      assert.ok(await newWebProcessOf(app.child.pid, killed), 'the page was started again');
      await app.reattach();
      // The page loaded again holds a second history entry: the browser alone would refuse a script close now.
      assert.equal(await app.driver.executeScript('return history.length;'), 2);
      await app.closeFromPage();
      assert.deepEqual(await app.waitForExit(), { code: 0, signal: null });
    } finally {
      await app.stop();
      app.profile.remove();
    }
  });

  test('a malformed window-state file does not stop the start and is rewritten', async () => {
    const profile = makeProfile();
    mkdirSync(profile.configDir, { recursive: true });
    const file = join(profile.configDir, '.window-state.json');
    writeFileSync(file, 'this is { not json');
    const app = await launchDirect({ profile });
    try {
      assert.deepEqual(
        await app.driver.executeScript('return [window.innerWidth, window.innerHeight];'),
        [1280, 800],
      );
      await app.closeFromPage();
      assert.equal((await app.waitForExit()).code, 0);
      assert.deepEqual(Object.keys(JSON.parse(readFileSync(file, 'utf8')).main), TEN_MEMBERS);
    } finally {
      await app.stop();
      profile.remove();
    }
  });

  test('a stored geometry is applied at the next start', async () => {
    const profile = makeProfile();
    mkdirSync(profile.configDir, { recursive: true });
    const stored = { main: { width: 900, height: 700, x: 40, y: 30, prev_x: 40, prev_y: 30, maximized: false, visible: true, decorated: true, fullscreen: false } };
    writeFileSync(join(profile.configDir, '.window-state.json'), JSON.stringify(stored));
    const app = await launchDirect({ profile });
    try {
      assert.deepEqual(await app.driver.executeScript('return [window.innerWidth, window.innerHeight];'), [900, 700]);
      await app.closeFromPage();
      await app.waitForExit();
      const states = JSON.parse(readFileSync(join(profile.configDir, '.window-state.json'), 'utf8'));
      assert.equal(states.main.width, 900);
      assert.equal(states.main.x, 40);
    } finally {
      await app.stop();
      profile.remove();
    }
  });

  test('browser storage persists between runs', async () => {
    const profile = makeProfile();
    try {
      for (const step of ['write', 'read']) {
        const app = await launchDirect({ profile });
        try {
          const stored = await app.driver.executeScript(`
            if (arguments[0] === 'write') localStorage.setItem('folira.theme', 'light');
            return localStorage.getItem('folira.theme');`, step);
          assert.equal(stored, 'light', step);
          await app.closeFromPage();
          assert.equal((await app.waitForExit()).code, 0);
        } finally {
          await app.stop();
        }
      }
    } finally {
      profile.remove();
    }
  });

  test('a start without a display ends with 101 and says why', () => {
    const profile = makeProfile();
    try {
      const env = { ...process.env, ...profile.env };
      delete env.DISPLAY;
      delete env.WAYLAND_DISPLAY;
      const result = spawnSync(PRODUCT_BINARY, [], { env, encoding: 'utf8', timeout: 30000 });
      assert.equal(result.status, 101);
      assert.match(result.stderr, /^error while running QIRO Folira: /m);
    } finally {
      profile.remove();
    }
  });

  test('the product build opens no remote-inspection port', async () => {
    const port = await freePort();
    const profile = makeProfile();
    const display = await ensureDisplay();
    const child = spawn(PRODUCT_BINARY, [], {
      env: { ...process.env, ...profile.env, DISPLAY: display, WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${port}` },
      stdio: 'ignore',
    });
    try {
      // The page has loaded and named the window: a port the view opened would be listening by then.
      assert.ok((await findWindows('^Untitled', 30000)).length, 'the window opened and shows its page');
      const listening = await new Promise((resolvePromise) => {
        const socket = connect(port, '127.0.0.1');
        socket.on('connect', () => {
          socket.destroy();
          resolvePromise(true);
        });
        socket.on('error', () => resolvePromise(false));
      });
      assert.equal(listening, false);
    } finally {
      await endProcess(child);
      profile.remove();
    }
  });
});
