// Hostile input from the page or from files on disk ends in a clear error or
// a refusal: no crash, no call left unanswered, no exit that never comes.

import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { hostCaughtUp, IDENTIFIER, launchApp, launchDirect, makeProfile, stallWritesOf } from './harness.mjs';
import { plainPng } from '../fixtures/word-packages.mjs';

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

  test('files that never end or never come are refused at once, for reading and for writing', async () => {
    mkfifo(join(folder, 'pipe.docx'));
    symlinkSync('/dev/zero', join(folder, 'report.docx'));
    writeFileSync(join(folder, 'huge.docx'), '');
    truncateSync(join(folder, 'huge.docx'), 512 * 1024 * 1024 + 1);
    const notSupported = 'Operation not supported (os error 95)';
    // No reader ever comes to the pipe, nor writer: a call that waited for one would never answer.
    const cases = [
      ['read_docx_file', { path: 'pipe.docx' }, `could not read %s: ${notSupported}`],
      ['read_text_file', { path: 'report.docx' }, `could not read %s: ${notSupported}`],
      ['read_folira_file', { path: 'huge.docx' }, 'could not read %s: the file is larger than the 512 MiB limit'],
      ['write_folira_file', { path: 'pipe.docx', contents: '{}' }, `could not write %s: ${notSupported}`],
      ['write_docx_file', { path: 'report.docx', contents: [80, 75] }, `could not write %s: ${notSupported}`],
    ];
    for (const [name, { path: file, ...rest }, error] of cases) {
      const path = join(folder, file);
      const started = Date.now();
      assert.deepEqual(await app.invoke(name, { path, ...rest }), { ok: false, error: error.replace('%s', path), type: 'string' });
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

describe('crafted calls end in their plain refusal and touch nothing', () => {
  let app;
  let folder;
  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'folira-crafted-'));
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
    rmSync(folder, { recursive: true, force: true });
  });

  const NUL_REFUSAL = 'the path holds a NUL character, which no file name can';

  test('a path holding a NUL is refused by every command and plug-in, and nothing is written', async () => {
    const victim = join(folder, 'victim.txt');
    writeFileSync(victim, 'the victim');
    // Passes an extension check on the whole text; the system would stop the name at the NUL.
    const cut = `${victim}\u0000.folira`;
    mkdirSync(app.profile.configDir, { recursive: true });
    const inScope = `${join(app.profile.configDir, 'notes.txt')}\u0000.png`;
    const recentBefore = await app.invoke('recent_files_get');
    const calls = [
      ['write_text_file', { path: cut, contents: 'overwritten' }, 'path'],
      ['write_folira_file', { path: cut, contents: '{}' }, 'path'],
      ['write_docx_file', { path: cut, contents: [80, 75, 3, 4] }, 'path'],
      ['read_text_file', { path: cut }, 'path'],
      ['read_folira_file', { path: cut }, 'path'],
      ['read_docx_file', { path: cut }, 'path'],
      ['read_image_file', { path: cut }, 'path'],
      ['path_exists', { path: cut }, 'path'],
      ['recent_files_add', { path: cut }, 'path'],
      ['recent_files_remove', { path: cut }, 'path'],
      ['last_dir_set', { extension: 'folira', dir: `${folder}\u0000/elsewhere` }, 'dir'],
      ['set_current_path', { path: cut }, 'path'],
      ['print_file', { path: cut }, 'path'],
      ['plugin:fs|exists', { path: inScope }, 'path'],
      ['plugin:fs|read_file', { path: inScope }, 'path'],
      ['plugin:fs|read_dir', { path: `${app.profile.configDir}\u0000` }, 'path'],
      ['plugin:fs|mkdir', { path: `${join(app.profile.configDir, 'made')}\u0000x` }, 'path'],
      ['plugin:image|from_path', { path: cut }, 'path'],
      ['plugin:path|normalize', { path: cut }, 'path'],
      ['plugin:path|join', { paths: [folder, 'a\u0000b'] }, 'paths'],
      ['plugin:path|dirname', { path: cut }, 'path'],
      ['plugin:path|resolve_directory', { directory: 13, path: 'a\u0000b' }, 'path'],
      ['plugin:dialog|save', { options: { defaultPath: cut } }, 'options'],
      ['plugin:dialog|open', { options: { defaultPath: cut } }, 'options'],
    ];
    for (const [name, args, key] of calls) {
      const command = name.replace(/^plugin:\w+\|/, '');
      assert.deepEqual(
        await app.invoke(name, args),
        { ok: false, error: `invalid args \`${key}\` for command \`${command}\`: ${NUL_REFUSAL}`, type: 'string' },
        name,
      );
    }
    assert.equal(readFileSync(victim, 'utf8'), 'the victim');
    assert.deepEqual(readdirSync(folder), ['victim.txt']);
    assert.equal(existsSync(join(app.profile.configDir, 'made')), false);
    assert.deepEqual(await app.invoke('recent_files_get'), recentBefore);
    assert.deepEqual(await app.invoke('last_dir_get', { extension: 'folira' }), { ok: true, value: null });
    assert.deepEqual(await app.invoke('get_current_path'), { ok: true, value: null });
  });

  test('the image plug-in reads only regular files of bounded size, without waiting', async () => {
    mkfifo(join(folder, 'pipe.png'));
    writeFileSync(join(folder, 'huge.png'), '');
    truncateSync(join(folder, 'huge.png'), 512 * 1024 * 1024 + 1);
    // A picture of a megabyte and a half that draws as 1.2 GB of pixels.
    writeFileSync(join(folder, 'vast.png'), plainPng(20000, 20000));
    const cases = [
      ['/dev/zero', 'could not read /dev/zero: Operation not supported'],
      [join(folder, 'pipe.png'), `could not read ${join(folder, 'pipe.png')}: Operation not supported`],
      [join(folder, 'huge.png'), `could not read ${join(folder, 'huge.png')}: the file is larger than the 512 MiB limit`],
      [folder, `could not read ${folder}: Is a directory`],
      [join(folder, 'vast.png'), /^could not decode image: it has 400000000 pixels, more than the limit of \d+$/],
    ];
    for (const [path, error] of cases) {
      const started = Date.now();
      const answer = await app.invoke('plugin:image|from_path', { path });
      assert.equal(answer.ok, false, path);
      if (error instanceof RegExp) assert.match(answer.error, error);
      else assert.equal(answer.error, error);
      assert.ok(Date.now() - started < 2000, `${path} answered in ${Date.now() - started} ms`);
    }
  });

  test('open_url hands over web and mail addresses only', async () => {
    const refused = ['file:///etc/passwd', ' file:///etc/passwd', 'FILE:///etc/passwd', '\tFile://localhost/etc/passwd\n', 'javascript:alert(1)', 'smb://host/share', ''];
    for (const url of refused) {
      assert.deepEqual(
        await app.invoke('open_url', { url }),
        { ok: false, error: `refusing to open URL with disallowed scheme: ${url.trim()}`, type: 'string' },
        JSON.stringify(url),
      );
    }
    // The opener would get the address cut at the NUL: a file's, which passed no check of its own.
    const cut = 'https://ok\u0000file:///etc/passwd';
    assert.deepEqual(
      await app.invoke('open_url', { url: cut }),
      { ok: false, error: `refusing to open URL holding a NUL character: ${cut}`, type: 'string' },
    );
  });

  test('a raw text write of bytes that are not UTF-8 is refused and writes nothing', async () => {
    const path = join(folder, 'latin1.txt');
    const answer = await app.driver.executeScript(`
      ${CATCH_INVOKE_KEY}
      const json = new TextEncoder().encode(JSON.stringify({ path: arguments[0] }));
      // Latin-1 "café": the é is no UTF-8.
      const body = new Uint8Array([0x63, 0x61, 0x66, 0xe9, ...json]);
      const response = await fetch('/__ipc/write_text_file', { method: 'POST', body, headers: {
        'X-Folira-Invoke-Key': key, 'X-Folira-Json-Length': String(json.length), 'X-Folira-Text-Key': 'contents' } });
      return [response.status, await response.text()];`, path);
    assert.deepEqual(answer, [400, `could not write ${path}: stream did not contain valid UTF-8`]);
    assert.equal(existsSync(path), false);
  });

  test("the view's own folders are out of the file-system plug-in's reach, listings included", async () => {
    const data = join(app.profile.home, 'data', IDENTIFIER);
    const cache = join(app.profile.home, 'cache', IDENTIFIER);
    const listing = await app.invoke('plugin:fs|read_dir', { path: data });
    assert.equal(listing.ok, true);
    assert.ok(!listing.value.some((entry) => entry.name === 'webview'), JSON.stringify(listing.value));
    for (const path of [join(data, 'webview'), join(data, 'webview', '.'), join(cache, 'webview'), join(cache, 'webview', 'x')]) {
      assert.deepEqual(await app.invoke('plugin:fs|read_dir', { path }), { ok: false, error: `forbidden path: ${path}`, type: 'string' }, path);
    }
  });

  const KEPT = { type: 'doc', content: [{ type: 'paragraph', attrs: { textAlign: null }, content: [{ type: 'text', text: 'kept' }] }] };
  /** Puts the kept document in place and notes in the tab's storage each time the page is hidden. */
  const keptPage = () =>
    app.driver.executeScript(`window.__foliraEditor.setContentAtomic(arguments[0]); sessionStorage.removeItem('left');
      window.__stayed = true;
      if (!window.__watched) addEventListener('pagehide', () => sessionStorage.setItem('left', String(Number(sessionStorage.getItem('left') ?? 0) + 1)));
      window.__watched = true;`, KEPT);
  /** The page as it stands, or null while the view is between pages. */
  const shown = () =>
    app.driver
      .executeScript(`return { href: location.href, stayed: window.__stayed === true, left: sessionStorage.getItem('left'),
        doc: window.__foliraEditor?.getJSON() ?? null };`)
      .catch(() => null);

  test('a script\'s navigation to an about: page is refused before the page leaves', async () => {
    for (const target of ['about:blank', 'about:srcdoc']) {
      await keptPage();
      await app.driver.executeScript('location.href = arguments[0];', target);
      await hostCaughtUp(app.driver);
      assert.deepEqual(await shown(), { href: 'folira://app/index.html', stayed: true, left: null, doc: KEPT }, target);
    }
  });

  test('a top frame that leaves the application page for an inner document comes back with its document', async () => {
    await keptPage();
    // A blob: address may be an inner frame's, so it is let through until its load shows it is the top frame's.
    await app.driver.executeScript(`location.href = 'blob:folira://app/x';`);
    await app.driver.wait(async () => (await shown())?.left === '1', 10000, 'the page never left');
    await app.driver.wait(async () => (await shown())?.href === 'folira://app/index.html', 10000, 'the page did not come back');
    await app.driver.wait(async () => (await shown())?.doc !== null, 10000, 'the editor did not come back');
    assert.deepEqual(await shown(), { href: 'folira://app/index.html', stayed: true, left: '1', doc: KEPT });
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

  // Bounded by itself: the debugger, the exit's wait and the program's end each have their own bound besides.
  test('a write still running when the exit has waited its while is told of, and the exit fails', { timeout: 600000 }, async () => {
    const app = await launchDirect();
    const path = join(app.profile.home, 'letter.folira');
    let stall = null;
    try {
      stall = await stallWritesOf(app.child.pid);
      await app.driver.executeScript(`window.__FOLIRA__.core.invoke('write_folira_file', { path: arguments[0], contents: 'the latest words' });`, path);
      await stall.stalled();
      await app.closeFromPage();
      assert.deepEqual(await app.waitForExit(), { code: 101, signal: null });
      const told = app.stderr().split('\n').filter((line) => line.startsWith('QIRO Folira:'));
      assert.deepEqual(told, [
        `QIRO Folira: writes still running 20 s after the window closed were abandoned, so their files may not hold the latest changes: write_folira_file ${path}`,
      ]);
      assert.equal(existsSync(path), false, 'the abandoned write named no file of half its content');
    } finally {
      await stall?.end();
      await app.stop();
      app.profile.remove();
    }
  });
});
