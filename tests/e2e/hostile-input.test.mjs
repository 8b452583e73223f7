// Hostile input from the page or from files on disk ends in a clear error or
// a refusal: no crash, no call left unanswered, no exit that never comes.

import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchApp, launchDirect, makeProfile } from './harness.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const mkfifo = (path) => assert.equal(spawnSync('mkfifo', [path]).status, 0);
// Page script: the invoke key as `key`, caught from one call the bridge makes, for requests sent by hand.
const CATCH_INVOKE_KEY = `
  const realFetch = window.fetch;
  let key = null;
  window.fetch = (url, init) => { key = new Headers(init.headers).get('x-folira-invoke-key'); return realFetch(url, init); };
  await window.__FOLIRA__.core.invoke('path_exists', { path: '/' });
  window.fetch = realFetch;`;

describe('hostile calls from the page', () => {
  let app;
  let folder;
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'folira-hostile-'));
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
    rmSync(folder, { recursive: true, force: true });
  });

  test('a 200 KB nested array is refused on every path and the window lives on', async () => {
    const nested = '['.repeat(100000) + ']'.repeat(100000);
    const calls = [
      ['plugin:fs|exists', `{"path":${JSON.stringify(join(app.profile.configDir, 'x'))},"deep":${nested}}`],
      ['plugin:dialog|open', `{"options":{"filters":${nested}}}`],
      ['path_exists', `{"path":"/","deep":${nested}}`],
    ];
    for (const [name, json] of calls) {
      // The page's own JSON writer gives up long before this depth, so the text is sent as the bridge would.
      const answer = await app.driver.executeScript(`
        ${CATCH_INVOKE_KEY}
        const body = new TextEncoder().encode(arguments[1]);
        const response = await fetch('/__ipc/' + encodeURIComponent(arguments[0]), { method: 'POST', body,
          headers: { 'X-Folira-Invoke-Key': key, 'X-Folira-Json-Length': String(body.length) } });
        return [response.status, await response.text()];`, name, json);
      assert.deepEqual(answer, [400, 'malformed invoke payload: nested deeper than 128 levels'], name);
    }
    assert.deepEqual(await app.invoke('path_exists', { path: '/' }), { ok: true, value: true });
  });

  test('a body larger or smaller than announced arrives whole', async () => {
    const path = join(folder, 'announced.docx');
    const size = 3 * 1024 * 1024 + 7;
    for (const announced of ['10', String(size * 4), 'many']) {
      const answer = await app.driver.executeScript(`
        ${CATCH_INVOKE_KEY}
        const json = new TextEncoder().encode(JSON.stringify({ path: arguments[0] }));
        const body = new Uint8Array(arguments[1] + json.length);
        for (let i = 0; i < arguments[1]; i++) body[i] = i & 255;
        body.set(json, arguments[1]);
        const response = await fetch('/__ipc/write_docx_file', { method: 'POST', body, headers: {
          'X-Folira-Invoke-Key': key, 'X-Folira-Json-Length': String(json.length),
          'X-Folira-Binary-Key': 'contents', 'X-Folira-Body-Length': arguments[2] } });
        return [response.status, await response.text()];`, path, size, announced);
      assert.deepEqual(answer, [200, 'null'], announced);
      const written = readFileSync(path);
      assert.equal(written.length, size, announced);
      assert.ok(written.every((byte, i) => byte === (i & 255)), announced);
    }
  });

  test('files that never end or never come are refused at once', async () => {
    mkfifo(join(folder, 'pipe.docx'));
    symlinkSync('/dev/zero', join(folder, 'report.docx'));
    writeFileSync(join(folder, 'huge.docx'), '');
    truncateSync(join(folder, 'huge.docx'), 512 * 1024 * 1024 + 1);
    const cases = [
      ['read_docx_file', 'pipe.docx', 'Operation not supported (os error 95)'],
      ['read_text_file', 'report.docx', 'Operation not supported (os error 95)'],
      ['read_folira_file', 'huge.docx', 'the file is larger than the 512 MiB limit'],
    ];
    for (const [name, file, reason] of cases) {
      const path = join(folder, file);
      const started = Date.now();
      assert.deepEqual(await app.invoke(name, { path }), { ok: false, error: `could not read ${path}: ${reason}`, type: 'string' });
      assert.ok(Date.now() - started < 2000, `${name} ${file} answered in ${Date.now() - started} ms`);
    }
  });

  test('a text of NUL characters comes back whole', async () => {
    const path = join(folder, 'nul.txt');
    writeFileSync(path, Buffer.alloc(1024 * 1024));
    const length = await app.driver.executeScript(
      `return window.__FOLIRA__.core.invoke('read_text_file', { path: arguments[0] })
         .then((text) => text.length === 1048576 && !/[^\\0]/.test(text) ? text.length : -1);`, path);
    assert.equal(length, 1024 * 1024);
  });

  test('an argument of the wrong type inside a plug-in task is answered', async () => {
    mkdirSync(app.profile.configDir, { recursive: true });
    const answer = await app.invoke('plugin:fs|mkdir', { path: join(app.profile.configDir, 'a', 'b'), options: { recursive: 'yes' } });
    assert.equal(answer.ok, false);
    assert.match(answer.error, /recursive/);
  });

  test('a body that is not an argument object changes nothing', async () => {
    await app.invoke('set_current_path', { path: '/tmp/kept.folira' });
    const answer = await app.driver.executeScript(
      `return window.__FOLIRA__.core.invoke('set_current_path', ['not', 'an', 'object'])
         .then((value) => ({ ok: true, value }), (error) => ({ ok: false, error }));`);
    assert.deepEqual(answer, {
      ok: false,
      error: 'invalid args `path` for command `set_current_path`: invalid type: sequence, expected a map',
    });
    assert.deepEqual(await app.invoke('get_current_path'), { ok: true, value: '/tmp/kept.folira', });
  });
});

describe('hostile files at start and exit', () => {
  test('app-data files that are pipes or endless do not hold the start', async () => {
    const profile = makeProfile();
    mkdirSync(profile.configDir, { recursive: true });
    mkfifo(join(profile.configDir, '.window-state.json'));
    symlinkSync('/dev/zero', join(profile.configDir, 'recent_files.json'));
    mkfifo(join(profile.configDir, 'last_dirs.json'));
    const app = await launchDirect({ profile });
    try {
      assert.deepEqual(await app.driver.executeScript('return [window.innerWidth, window.innerHeight];'), [1280, 800]);
      assert.deepEqual(await app.invoke('recent_files_get'), { ok: true, value: [] });
      assert.deepEqual(await app.invoke('last_dir_get', { extension: 'docx' }), { ok: true, value: null });
    } finally {
      await app.stop();
      profile.remove();
    }
  });

  test('a stored size no screen has opens a window that fits the screen', async () => {
    const profile = makeProfile();
    mkdirSync(profile.configDir, { recursive: true });
    const huge = 2147483647;
    writeFileSync(join(profile.configDir, '.window-state.json'), JSON.stringify({
      main: { width: huge, height: huge, x: 0, y: 0, prev_x: 0, prev_y: 0, maximized: false, visible: true, decorated: true, fullscreen: false },
    }));
    const app = await launchDirect({ profile });
    try {
      const [width, height] = await app.driver.executeScript('return [window.outerWidth, window.outerHeight];');
      assert.ok(width <= 1600 && height <= 1000, `a ${width} x ${height} window on a 1600 x 1000 screen`);
    } finally {
      await app.stop();
      profile.remove();
    }
  });

  test('a write waiting on a pipe does not hold the exit', async () => {
    const app = await launchDirect();
    const pipe = join(app.profile.home, 'pipe.folira');
    mkfifo(pipe);
    try {
      await app.driver.executeScript(`
        const invoke = window.__FOLIRA__.core.invoke;
        invoke('write_folira_file', { path: arguments[0], contents: 'never read' });
        await invoke('path_exists', { path: arguments[0] });
        setTimeout(() => window.close(), 10);`, pipe);
      const outcome = await Promise.race([app.exited, sleep(10000).then(() => 'still running')]);
      assert.deepEqual(outcome, { code: 0, signal: null });
    } finally {
      await app.stop();
      app.profile.remove();
    }
  });
});
