// Only the application's own page reaches the bridge: the window never leaves
// the local origin, and frames or pages of any other origin are refused.

import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { findWindows, hostCaughtUp, launchApp, launchDirect, newWebProcessOf, webProcessOf } from './harness.mjs';

/** A page that writes a file through the bridge, if it ever gets one. */
function hostilePage(target) {
  return `<!doctype html><script>
    const core = window.__FOLIRA__ && window.__FOLIRA__.core;
    if (core) core.invoke('write_text_file', { path: ${JSON.stringify(target)}, contents: 'written by a foreign page' });
  </script>`;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

describe('the bridge belongs to the application page alone', () => {
  let app;
  let folder;
  let server;
  let serverHits = 0;
  let serverUrl;

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'folira-isolation-'));
    server = createServer((request, response) => {
      serverHits += 1;
      response.setHeader('Content-Type', 'text/html');
      response.end(hostilePage(join(folder, 'from-http.txt')));
    });
    await new Promise((r) => server.listen(0, '127.0.0.1', r));
    serverUrl = `http://127.0.0.1:${server.address().port}/`;
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
    server?.close();
    rmSync(folder, { recursive: true, force: true });
  });

  test('no navigation of the window leaves the application page', async () => {
    const file = join(folder, 'page.html');
    writeFileSync(file, hostilePage(join(folder, 'from-file.txt')));
    const ways = [
      ['a script sets the address to a local file', `location.href = ${JSON.stringify(`file://${file}`)};`],
      ['a link to a web page is followed', `const a = document.createElement('a'); a.href = ${JSON.stringify(serverUrl)};
        document.body.appendChild(a); a.click(); a.remove();`],
      ['a form posts to a web page', `const f = document.createElement('form'); f.method = 'post';
        f.action = ${JSON.stringify(serverUrl)}; document.body.appendChild(f); f.submit();`],
      ['a mail link is followed', `location.href = 'mailto:someone@example.invalid';`],
      ['a data page replaces the window', `location.href = 'data:text/html,<p>elsewhere</p>';`],
    ];
    for (const [way, script] of ways) {
      // The navigation starts after the script has answered, so that the driver never reads a result across it.
      await app.driver.executeScript(`setTimeout(() => { ${script} }, 0);`);
      await hostCaughtUp(app.driver);
      assert.equal(await app.driver.executeScript('return location.href;'), 'folira://app/index.html', way);
      assert.equal(await app.driver.executeScript('return !!window.__FOLIRA__;'), true, way);
    }
    assert.equal(serverHits, 0, 'the web page was never even requested');
    assert.equal(existsSync(join(folder, 'from-file.txt')), false);
    assert.equal(existsSync(join(folder, 'from-http.txt')), false);
    // The page still works after all the refused attempts.
    assert.deepEqual(await app.invoke('path_exists', { path: folder }), { ok: true, value: true });
  });

  test('a frame of another origin is refused even with the invoke key', async () => {
    const target = join(folder, 'from-frame.txt');
    const outcome = await app.driver.executeScript(`
      // The test learns the key the way any script of the app page could, to show the key alone is not enough.
      const realFetch = window.fetch;
      let key = null;
      window.fetch = (url, init) => { key = new Headers(init.headers).get('x-folira-invoke-key'); return realFetch(url, init); };
      await window.__FOLIRA__.core.invoke('path_exists', { path: '/' });
      window.fetch = realFetch;

      const frameScript = \`
        const body = new TextEncoder().encode(JSON.stringify({ path: \${JSON.stringify(arguments[0])}, contents: 'x' }));
        const ask = (name) => fetch('folira://app/__ipc/' + encodeURIComponent(name), { method: 'POST', body,
            headers: { 'X-Folira-Invoke-Key': '\${key}', 'X-Folira-Json-Length': String(body.length) } })
          .then(async (r) => r.status + ' ' + await r.text(), (e) => 'refused: ' + e.message);
        Promise.all([ask('write_text_file'), ask('plugin:fs|exists')])
          .then((answers) => parent.postMessage(answers, '*'));\`;
      const frame = document.createElement('iframe');
      frame.src = 'data:text/html,' + encodeURIComponent('<script>' + frameScript + '<\\/script>');
      const answers = new Promise((resolve) => window.addEventListener('message', (e) => resolve(e.data), { once: true }));
      document.body.appendChild(frame);
      const result = await Promise.race([answers, new Promise((r) => setTimeout(() => r('no answer'), 5000))]);
      frame.remove();
      return { key: key !== null, result };`, target);
    assert.equal(outcome.key, true);
    assert.ok(Array.isArray(outcome.result), `the frame reported: ${outcome.result}`);
    for (const answer of outcome.result) {
      assert.match(answer, /^(400 calls are accepted from the application's own page only|refused: )/);
    }
    // Each call was answered, refused: none wrote anything before its answer.
    assert.equal(existsSync(target), false);
  });
});

describe('a crash of the page process', () => {
  test('reloads the page untitled and says that unsaved changes were lost', async () => {
    const app = await launchDirect();
    try {
      await app.invoke('set_current_path', { path: '/tmp/report.folira' });
      const web = webProcessOf(app.child.pid);
      assert.ok(web, 'the page process was found');
      process.kill(web, 'SIGKILL');
      assert.ok(await newWebProcessOf(app.child.pid, web), 'the page was started again');
      // The automation session ends with the page it drove; a new one meets the reloaded page.
      await app.reattach();
      const page = await app.driver.executeScript(`
        for (let i = 0; i < 50 && !document.querySelector('.error-banner'); i++) await new Promise((r) => setTimeout(r, 100));
        return { href: location.href, banner: document.querySelector('.error-banner')?.textContent ?? null };`);
      assert.equal(page.href, 'folira://app/index.html', 'the flag is gone from the address once read');
      assert.match(page.banner ?? '', /The view restarted after a failure\. Unsaved changes were lost\./);
      assert.deepEqual(await app.invoke('get_current_path'), { ok: true, value: null });
      assert.equal(app.child.exitCode, null, 'the host kept running');
    } finally {
      await app.stop();
      app.profile.remove();
    }
  });

  test('a page that keeps failing is restarted a few times, then no more, and the window says so', async () => {
    // Attached only to wait for each page to be up.
    const app = await launchDirect();
    try {
      let web = await newWebProcessOf(app.child.pid, null);
      for (let restart = 1; restart <= 3; restart++) {
        process.kill(web, 'SIGKILL');
        web = await newWebProcessOf(app.child.pid, web);
        assert.ok(web, `the page was started again (${restart})`);
        // A new session meets the page once it is up again: a page killed as it loads is not one that failed.
        await app.reattach();
      }
      process.kill(web, 'SIGKILL');
      // The message comes in a window of its own, titled as the main window.
      const windows = async () => (await findWindows('QIRO Folira', 0)).length;
      for (const deadline = Date.now() + 15000; (await windows()) < 2 && Date.now() < deadline; ) await sleep(100);
      assert.equal(await windows(), 2, 'a message window beside the main window');
      assert.equal(webProcessOf(app.child.pid), null, 'no page process was started again');
      assert.equal(app.child.exitCode, null, 'the host kept running');
    } finally {
      await app.stop();
      app.profile.remove();
    }
  });
});
