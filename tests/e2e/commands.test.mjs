// Each family of host commands, called from the page through the real bridge.

import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchApp } from './harness.mjs';

describe('host commands from the page', () => {
  let app;
  let folder;
  before(async () => {
    app = await launchApp();
    folder = join(app.profile.home, 'Documents');
    mkdirSync(folder);
  });
  after(async () => {
    await app?.close();
  });

  test('text files round trip, CR LF and byte-order mark kept', async () => {
    const path = join(folder, 'nested', 'note.txt');
    const text = '\uFEFFline one\r\nlíne two — ✓';
    assert.deepEqual(await app.invoke('write_text_file', { path, contents: text }), { ok: true, value: null });
    assert.equal(readFileSync(path, 'utf8'), text);
    assert.deepEqual(await app.invoke('read_text_file', { path }), { ok: true, value: text });
    assert.deepEqual(await app.invoke('path_exists', { path }), { ok: true, value: true });
    assert.deepEqual(await app.invoke('path_exists', { path: path + '.missing' }), { ok: true, value: false });
    const missing = await app.invoke('read_folira_file', { path: join(folder, 'gone.folira') });
    assert.equal(missing.error, `could not read ${join(folder, 'gone.folira')}: No such file or directory (os error 2)`);
  });

  test('bytes travel both ways as plain arrays, 5 MB included', async () => {
    const path = join(folder, 'big.docx');
    const result = await app.driver.executeScript(`
      const size = 5 * 1024 * 1024;
      const contents = new Array(size);
      for (let i = 0; i < size; i++) contents[i] = (i * 31 + 7) & 255;
      const written = await window.__FOLIRA__.core.invoke('write_docx_file', { path: arguments[0], contents });
      const read = await window.__FOLIRA__.core.invoke('read_docx_file', { path: arguments[0] });
      let same = Array.isArray(read) && read.length === size;
      for (let i = 0; same && i < size; i++) same = read[i] === contents[i];
      const image = await window.__FOLIRA__.core.invoke('read_image_file', { path: arguments[0] });
      return { written, same, isPlainArray: Array.isArray(read), imageLength: image.length };`, path);
    assert.deepEqual(result, { written: null, same: true, isPlainArray: true, imageLength: 5 * 1024 * 1024 });
    const onDisk = readFileSync(path);
    assert.equal(onDisk.length, 5 * 1024 * 1024);
    assert.equal(onDisk[12345], (12345 * 31 + 7) & 255);
  });

  test('text of every size and kind round trips exactly', async () => {
    // Long texts travel raw as UTF-8, short ones inside the JSON: both must arrive unchanged.
    const cases = await app.driver.executeScript(`
      const everyUnit = [];
      for (let c = 1; c < 0xd800; c += 7) everyUnit.push(String.fromCharCode(c));
      for (let c = 0xe000; c < 0x10000; c += 7) everyUnit.push(String.fromCharCode(c));
      const mixed = (everyUnit.join('') + '😀𝄞\\"\\n\\u0000\\r\\n').repeat(3 * 1024 * 1024 / 20000);
      return [
        ['empty', ''],
        ['short with a byte-order mark', '\\uFEFFnote\\r\\n'],
        ['long with a byte-order mark', '\\uFEFF' + 'line\\r\\n'.repeat(2000)],
        ['long with NUL characters', 'a\\u0000b'.repeat(3000)],
        ['a surrogate pair across the encoder slices', 'x' + '😀'.repeat(40000)],
        ['megabytes of every kind of character', mixed],
      ];`);
    // A long neighbour argument sends the rest of the arguments after the text rather than in a header.
    const neighbours = [{}, { note: 'n'.repeat(9000) }];
    for (const [index, [name, text]] of cases.entries()) {
      const path = join(folder, 'texts', `${index}.txt`);
      const extra = neighbours[index % 2];
      assert.deepEqual(await app.invoke('write_text_file', { path, contents: text, ...extra }), { ok: true, value: null }, name);
      assert.ok(readFileSync(path).equals(Buffer.from(text, 'utf8')), name);
      const back = await app.invoke('read_text_file', { path });
      assert.ok(back.ok && back.value === text, name);
    }
  });

  test('a text with a lone surrogate is refused whatever its length', async () => {
    const answers = await app.driver.executeScript(`
      const write = (contents) => window.__FOLIRA__.core.invoke('write_text_file', { path: arguments[0], contents }).catch((error) => error);
      return [await write('a\\uD800b'), await write('x'.repeat(5000) + '\\uDC00')];`, join(folder, 'lone.txt'));
    assert.deepEqual(answers, ['malformed invoke payload', 'malformed invoke payload']);
    assert.ok(!existsSync(join(folder, 'lone.txt')));
  });

  test('bytes round trip exactly, typed or plain, empty included', async () => {
    const path = join(folder, 'all-values.docx');
    const size = 3 * 1024 * 1024 + 5;
    const result = await app.driver.executeScript(`
      const invoke = window.__FOLIRA__.core.invoke;
      const bytes = new Uint8Array(arguments[1]);
      for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 131 + (i >> 16)) & 255;
      await invoke('write_docx_file', { path: arguments[0], contents: bytes });
      const read = await invoke('read_docx_file', { path: arguments[0] });
      let same = Array.isArray(read) && read.length === bytes.length;
      for (let i = 0; same && i < bytes.length; i++) same = read[i] === bytes[i];
      // The same again with a neighbour argument too long to ride in a header.
      await invoke('write_docx_file', { path: arguments[0] + '.2', contents: bytes, note: 'n'.repeat(9000) });
      const again = await invoke('read_docx_file', { path: arguments[0] + '.2' });
      for (let i = 0; same && i < bytes.length; i++) same = again[i] === bytes[i];
      const empty = [];
      for (const contents of [new Uint8Array(0), []]) {
        await invoke('write_docx_file', { path: arguments[0] + '.empty', contents });
        const back = await invoke('read_docx_file', { path: arguments[0] + '.empty' });
        empty.push(Array.isArray(back) && back.length === 0);
      }
      // A typed array changed once its call is made is sent as it was, whether the call leaves at once
      // or waits behind one still being prepared.
      const kept = [];
      for (const queued of [false, true]) {
        const before = queued ? invoke('write_docx_file', { path: arguments[0] + '.slow', contents: new Array(1 << 20).fill(1) }) : null;
        const buffer = new Uint8Array([1, 2, 3]);
        const written = invoke('write_docx_file', { path: arguments[0] + '.kept', contents: buffer });
        buffer.fill(9);
        await Promise.all([before, written]);
        kept.push(await invoke('read_docx_file', { path: arguments[0] + '.kept' }));
      }
      const bad = new Array(100).fill(1);
      bad[99] = 256;
      const refused = await invoke('write_docx_file', { path: arguments[0] + '.bad', contents: bad }).catch((error) => error);
      return { same, empty, kept, refused };`, path, size);
    assert.deepEqual(result, {
      same: true,
      empty: [true, true],
      kept: [[1, 2, 3], [1, 2, 3]],
      refused: 'invalid args `contents` for command `write_docx_file`: invalid value: integer `256`, expected u8',
    });
    const onDisk = readFileSync(path);
    assert.equal(onDisk.length, size);
    assert.ok(onDisk.every((byte, i) => byte === ((i * 131 + (i >> 16)) & 255)));
  });

  test('a caller that asks for bytes gets them as one exact Uint8Array; the default stays a plain array', async () => {
    const path = join(folder, 'as-bytes.docx');
    const size = 5 * 1024 * 1024 + 3;
    const expected = Buffer.alloc(size);
    for (let i = 0; i < size; i++) expected[i] = (i * 197 + (i >> 12)) & 255;
    writeFileSync(path, expected);
    writeFileSync(join(folder, 'empty.docx'), '');
    const result = await app.driver.executeScript(`
      const invoke = window.__FOLIRA__.core.invoke;
      const asBytes = { answer: 'bytes' };
      const exact = (array) => {
        if (array.length !== arguments[1]) return false;
        for (let i = 0; i < array.length; i++) if (array[i] !== ((i * 197 + (i >> 12)) & 255)) return false;
        return true;
      };
      const read = await invoke('read_docx_file', { path: arguments[0] }, asBytes);
      const empty = await invoke('read_docx_file', { path: arguments[2] }, asBytes);
      const image = await invoke('read_image_file', { path: arguments[2] }, asBytes);
      const missing = await invoke('read_docx_file', { path: arguments[3] }, asBytes).catch((error) => error);
      const plain = await invoke('read_docx_file', { path: arguments[0] });
      // Only byte answers change form.
      const text = await invoke('read_text_file', { path: arguments[2] }, asBytes);
      return {
        bytes: read instanceof Uint8Array && exact(read),
        empty: [empty instanceof Uint8Array && empty.length, image instanceof Uint8Array && image.length],
        missing,
        plain: Array.isArray(plain) && exact(plain),
        text,
      };`, path, size, join(folder, 'empty.docx'), join(folder, 'absent.docx'));
    assert.deepEqual(result, { bytes: true, empty: [0, 0], missing: `could not read ${join(folder, 'absent.docx')}: No such file or directory (os error 2)`, plain: true, text: '' });
  });

  test('small byte arrays and .folira text are written whole', async () => {
    const docx = join(folder, 'small.docx');
    assert.deepEqual(await app.invoke('write_docx_file', { path: docx, contents: [80, 75, 3, 4] }), { ok: true, value: null });
    assert.deepEqual([...readFileSync(docx)], [80, 75, 3, 4]);
    const folira = join(folder, 'doc.folira');
    const contents = '{\n  "v": 1\n}';
    assert.deepEqual(await app.invoke('write_folira_file', { path: folira, contents }), { ok: true, value: null });
    assert.deepEqual(await app.invoke('read_folira_file', { path: folira }), { ok: true, value: contents });
  });

  test('recent files and last folders persist in the app-data folder', async () => {
    const first = join(folder, 'a.folira');
    const second = join(folder, 'b.docx');
    await app.invoke('recent_files_add', { path: first });
    const added = await app.invoke('recent_files_add', { path: second });
    assert.deepEqual(added.value.map((entry) => entry.path), [second, first]);
    assert.match(added.value[0].ts, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
    assert.deepEqual((await app.invoke('recent_files_get')).value, added.value);
    assert.deepEqual((await app.invoke('recent_files_remove', { path: second })).value.map((e) => e.path), [first]);
    assert.deepEqual(await app.invoke('recent_files_clear'), { ok: true, value: null });
    assert.deepEqual((await app.invoke('recent_files_get')).value, []);

    assert.deepEqual(await app.invoke('last_dir_set', { extension: '.DOCX', dir: folder }), { ok: true, value: null });
    assert.deepEqual(await app.invoke('last_dir_get', { extension: 'docx' }), { ok: true, value: folder });
    assert.deepEqual(await app.invoke('last_dir_get', { extension: 'md' }), { ok: true, value: null });
    const stored = readFileSync(join(app.profile.configDir, 'last_dirs.json'), 'utf8');
    assert.ok(!stored.endsWith('\n'));
    assert.equal(JSON.parse(stored).docx ?? JSON.parse(stored).dirs?.docx, folder);
  });

  test('open_url refuses schemes outside the allowed set', async () => {
    for (const url of ['javascript:alert(1)', 'ftp://example.invalid', '  ', 'example.invalid']) {
      const answer = await app.invoke('open_url', { url });
      assert.equal(answer.error, `refusing to open URL with disallowed scheme: ${url.trim()}`);
    }
    const missing = await app.invoke('print_file', { path: join(folder, 'absent.txt') });
    assert.match(missing.error, /^could not invoke print: .*\(os error 2\)$/);
  });
});
