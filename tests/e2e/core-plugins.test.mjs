// The framework's core plug-ins as the page calls them in the real window.

import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { isDeepStrictEqual } from 'node:util';
import { IDENTIFIER, VERSION, ensureDisplay, launchApp, xdotool } from './harness.mjs';

const MENUS_ABSENT = 'native menus are not available on this platform; the interface draws its own menus';
const isPosition = (v) => Number.isInteger(v?.x) && Number.isInteger(v?.y);
// The test screen is 1600 by 1000 (harness).
const isTestScreen = (m) => m?.size?.width === 1600 && m?.size?.height === 1000 && m.scaleFactor === 1 && isPosition(m.position);

describe('core plug-ins', () => {
  let app;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
  });

  test('each granted command answers from this platform', async () => {
    const home = app.profile.home;
    // [command, arguments, the value, or a check of it, or { error }]
    const table = [
      ['path|join', { paths: ['docs', 'drafts/../final', 'report.folira'] }, 'docs/final/report.folira'],
      ['path|normalize', { path: '/docs//./old/../report.folira' }, '/docs/report.folira'],
      ['path|resolve', { paths: ['/docs', 'a', '../b/'] }, '/docs/b'],
      ['path|dirname', { path: '/docs/report.folira' }, '/docs'],
      ['path|dirname', { path: '/' }, { error: 'path does not have a parent' }],
      ['path|basename', { path: '/docs/report.folira', ext: '.folira' }, 'report'],
      ['path|extname', { path: '/docs/report.folira' }, 'folira'],
      ['path|extname', { path: '/home/.bashrc' }, { error: 'path does not have an extension' }],
      ['path|is_absolute', { path: 'docs/a.txt' }, false],
      ['path|resolve_directory', { directory: 13 }, join(home, 'config', IDENTIFIER)],
      ['path|resolve_directory', { directory: 21, path: 'notes/a.txt' }, join(home, 'notes/a.txt')],
      ['path|resolve_directory', { directory: 0 }, { error: 'unknown path' }],
      ['path|join', {}, { error: 'invalid args `paths` for command `join`: command join missing required key paths' }],
      ['event|emit', { event: 'no spaces here' }, { error: "only alphanumeric, '-', '/', ':', '_' permitted for event names" }],
      ['window|get_all_windows', {}, ['main']],
      // The caption follows the page's title.
      ['window|title', { label: 'main' }, 'Untitled \u2014 QIRO Folira'],
      ['window|title', { label: 'other' }, { error: 'window not found' }],
      ['window|inner_size', { label: 'main' }, { width: 1280, height: 800 }],
      ['window|outer_size', { label: 'main' }, (v) => v.width >= 1280 && v.height >= 800],
      ['window|inner_position', { label: 'main' }, isPosition],
      ['window|outer_position', { label: 'main' }, isPosition],
      ['window|cursor_position', { label: 'main' }, isPosition],
      ['window|scale_factor', { label: 'main' }, 1],
      ['window|theme', { label: 'main' }, (v) => v === 'light' || v === 'dark'],
      ['window|is_fullscreen', { label: 'main' }, false],
      ['window|is_maximized', { label: 'main' }, false],
      ['window|is_minimized', { label: 'main' }, false],
      ['window|is_focused', { label: 'main' }, (v) => typeof v === 'boolean'],
      ['window|is_decorated', { label: 'main' }, true],
      ['window|is_resizable', { label: 'main' }, true],
      ['window|is_maximizable', { label: 'main' }, true],
      ['window|is_minimizable', { label: 'main' }, true],
      ['window|is_closable', { label: 'main' }, true],
      ['window|is_visible', { label: 'main' }, true],
      ['window|is_enabled', { label: 'main' }, true],
      ['window|is_always_on_top', { label: 'main' }, false],
      ['window|available_monitors', { label: 'main' }, (v) => v.length === 1 && isTestScreen(v[0])],
      ['window|primary_monitor', { label: 'main' }, isTestScreen],
      ['window|current_monitor', { label: 'main' }, isTestScreen],
      ['window|monitor_from_point', { label: 'main', x: 10, y: 10 }, isTestScreen],
      ['window|monitor_from_point', { label: 'main', x: -5000, y: 0 }, null],
      ['window|activity_name', { label: 'main' }, { error: 'activity_name is only available on Android' }],
      ['window|scene_identifier', { label: 'main' }, { error: 'scene_identifier is only available on iOS' }],
      ['window|set_focus', { label: 'main' }, null],
      ['webview|get_all_webviews', {}, [{ label: 'main', windowLabel: 'main' }]],
      ['webview|webview_size', { label: 'main' }, { width: 1280, height: 800 }],
      ['webview|webview_position', { label: 'main' }, { x: 0, y: 0 }],
      ['webview|internal_toggle_devtools', { label: 'main' }, { error: 'developer tools are turned off for this window' }],
      ['app|name', {}, 'QIRO Folira'],
      ['app|version', {}, VERSION],
      ['app|identifier', {}, IDENTIFIER],
      ['app|framework_version', {}, (v) => /^\d+\.\d+\.\d+$/.test(v)],
      ['app|bundle_type', {}, null],
      ['app|supports_multiple_windows', {}, false],
      ['app|register_listener', { event: 'back-button', handler: 7 }, null],
      ['app|remove_listener', { event: 'back-button', id: 7 }, null],
      ['resources|close', { rid: 999 }, { error: 'resource id 999 is invalid' }],
      ['image|size', { rid: 999 }, { error: 'resource id 999 is invalid' }],
      ['image|from_bytes', { bytes: [1, 2, 3] }, { error: 'could not decode image: Unrecognized image file format' }],
      ['image|from_path', { path: join(home, 'none.png') }, { error: `could not read ${join(home, 'none.png')}: No such file or directory` }],
      ['menu|new', {}, { error: MENUS_ABSENT }],
      ['menu|popup', { rid: 1 }, { error: MENUS_ABSENT }],
      ['menu|set_as_app_menu', {}, { error: MENUS_ABSENT }],
      ['tray|new', {}, { error: 'plugin tray not found' }],
    ];
    const wrong = [];
    for (const [command, args, expected] of table) {
      const answer = await app.invoke(`plugin:${command}`, args);
      let right;
      if (expected && typeof expected === 'object' && 'error' in expected) {
        right = !answer.ok && answer.type === 'string' && answer.error === expected.error;
      } else if (typeof expected === 'function') {
        right = answer.ok && expected(answer.value);
      } else {
        right = answer.ok && isDeepStrictEqual(answer.value, expected);
      }
      if (!right) wrong.push(`${command} ${JSON.stringify(args)} answered ${JSON.stringify(answer)}`);
    }
    assert.deepEqual(wrong, []);
  });

  test('set_title renames the native window', async () => {
    assert.deepEqual(await app.invoke('plugin:window|set_title', { label: 'main', value: 'Renamed — QIRO Folira' }), { ok: true, value: null });
    assert.deepEqual(await app.invoke('plugin:window|title', { label: 'main' }), { ok: true, value: 'Renamed — QIRO Folira' });
    assert.match((await app.invoke('plugin:window|set_title', { label: 'main' })).error, /missing required key value$/);
  });

  test('events go from the page to the host and back to the page listeners', async () => {
    const result = await app.driver.executeScript(`
      const core = window.__FOLIRA__.core;
      const heard = [];
      const handler = core.transformCallback((event) => heard.push(event));
      // Events arrive in the order they were sent: once a later mark has come, every earlier event has come or never will.
      let marked = () => {};
      const marks = core.transformCallback((event) => marked(event.payload));
      await core.invoke('plugin:event|listen', { event: 'mark', target: { kind: 'Any' }, handler: marks });
      const mark = (n) => new Promise((resolve) => {
        marked = (payload) => payload === n && resolve();
        core.invoke('plugin:event|emit', { event: 'mark', payload: n });
      });
      const id = await core.invoke('plugin:event|listen', { event: 'doc-saved', target: { kind: 'Any' }, handler });
      await core.invoke('plugin:event|emit', { event: 'doc-saved', payload: { path: '/a.folira' } });
      await core.invoke('plugin:event|emit_to', { target: 'main', event: 'doc-saved', payload: 2 });
      await core.invoke('plugin:event|emit_to', { target: { kind: 'Window', label: 'other' }, event: 'doc-saved', payload: 3 });
      await core.invoke('plugin:event|emit', { event: 'doc-closed', payload: 4 });
      await mark(1);
      await core.invoke('plugin:event|unlisten', { event: 'doc-saved', eventId: id });
      await core.invoke('plugin:event|emit', { event: 'doc-saved', payload: 5 });
      await mark(2);
      return { id, heard };`);
    assert.deepEqual(result.heard, [
      { event: 'doc-saved', id: result.id, payload: { path: '/a.folira' } },
      { event: 'doc-saved', id: result.id, payload: 2 },
    ]);
  });

  test('images decode through the host and close as resources', async () => {
    const path = join(app.profile.home, 'dot.png');
    const result = await app.driver.executeScript(`
      const core = window.__FOLIRA__.core;
      const canvas = document.createElement('canvas');
      canvas.width = 3;
      canvas.height = 2;
      const context = canvas.getContext('2d');
      context.fillStyle = 'rgb(255, 0, 0)';
      context.fillRect(0, 0, 3, 2);
      const png = new Uint8Array(await (await fetch(canvas.toDataURL('image/png'))).arrayBuffer());
      await core.invoke('write_docx_file', { path: arguments[0], contents: png });
      const fromBytes = await core.invoke('plugin:image|from_bytes', { bytes: Array.from(png) });
      const fromPath = await core.invoke('plugin:image|from_path', { path: arguments[0] });
      const made = await core.invoke('plugin:image|new', { rgba: [0, 0, 255, 128], width: 1, height: 1 });
      const answers = {
        size: await core.invoke('plugin:image|size', { rid: fromBytes }),
        rgba: await core.invoke('plugin:image|rgba', { rid: fromPath }),
        made: await core.invoke('plugin:image|rgba', { rid: made }),
        wrongLength: await core.invoke('plugin:image|new', { rgba: [1, 2, 3], width: 1, height: 1 }).catch((e) => e),
        closed: await core.invoke('plugin:resources|close', { rid: fromBytes }),
      };
      answers.afterClose = await core.invoke('plugin:image|size', { rid: fromBytes }).catch((e) => e);
      answers.rids = [fromBytes, fromPath, made];
      return answers;`, path);
    assert.deepEqual(result.size, { width: 3, height: 2 });
    assert.deepEqual(result.rgba, new Array(6).fill([255, 0, 0, 255]).flat());
    assert.deepEqual(result.made, [0, 0, 255, 128]);
    assert.equal(result.wrongLength, 'invalid image: 1x1 needs 4 bytes of RGBA, got 3');
    assert.equal(result.closed, null);
    assert.equal(result.afterClose, `resource id ${result.rids[0]} is invalid`);
    assert.equal(new Set(result.rids).size, 3);
  });

  // Last: it leaves the window moved and smaller.
  test('the host tells the page when its window moves or is resized', async () => {
    await app.driver.executeScript(`
      const core = window.__FOLIRA__.core;
      window.__windowEvents = [];
      for (const event of ['folira://move', 'folira://resize']) {
        const handler = core.transformCallback((e) => window.__windowEvents.push([e.event, e.payload]));
        await core.invoke('plugin:event|listen', { event, target: { kind: 'Window', label: 'main' }, handler });
      }`);
    const env = { ...process.env, DISPLAY: await ensureDisplay() };
    const [id] = spawnSync('xdotool', ['search', '--onlyvisible', '--name', 'QIRO Folira'], { env, encoding: 'utf8' })
      .stdout.split('\n')
      .filter(Boolean);
    assert.ok(id, 'the main window is on screen');
    xdotool(['windowsize', '--sync', id, '1000', '700']);
    xdotool(['windowmove', '--sync', id, '40', '30']);
    let events = [];
    for (let i = 0; i < 30; i++) {
      events = await app.driver.executeScript('return window.__windowEvents;');
      if (events.some(([name]) => name === 'folira://move') && events.some(([name]) => name === 'folira://resize')) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.deepEqual(events.filter(([name]) => name === 'folira://resize').at(-1), ['folira://resize', { width: 1000, height: 700 }]);
    const position = await app.invoke('plugin:window|inner_position', { label: 'main' });
    assert.deepEqual(events.filter(([name]) => name === 'folira://move').at(-1), ['folira://move', position.value]);
  });
});
