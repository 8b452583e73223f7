// Opening and saving documents by path through the real window: the page's file
// flows, the host's file commands and real files on disk, read back by other tools.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { crc32 } from 'node:zlib';
import { By } from 'selenium-webdriver';
import { launchApp, VERSION } from './harness.mjs';

const MAX_IMAGE_BYTES = 20 * 1024 * 1024;
// A 1 by 1 PNG.
const PIXEL_PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

/** The 1 by 1 PNG with a comment chunk that makes it `size` bytes larger: a picture as large as a photograph. */
function paddedPng(size) {
  const body = Buffer.concat([Buffer.from('tEXtComment\0', 'latin1'), Buffer.alloc(size, 0x61)]);
  const chunk = Buffer.alloc(body.length + 8);
  chunk.writeUInt32BE(body.length - 4, 0);
  body.copy(chunk, 4);
  chunk.writeUInt32BE(crc32(body), body.length + 4);
  // After the signature (8 bytes) and the header chunk (25 bytes).
  return Buffer.concat([PIXEL_PNG.subarray(0, 33), chunk, PIXEL_PNG.subarray(33)]);
}

const text = (value, marks) => (marks ? { type: 'text', text: value, marks } : { type: 'text', text: value });
const paragraph = (...content) => ({ type: 'paragraph', content });

// What the user has open before each save: a heading, marks, a list.
const LETTER = {
  type: 'doc',
  content: [
    { type: 'heading', attrs: { level: 1 }, content: [text('Quarterly notes')] },
    paragraph(text('Plain, '), text('bold', [{ type: 'bold' }]), text(' and '), text('italic', [{ type: 'italic' }]), text(' words.')),
    {
      type: 'bulletList',
      content: [
        { type: 'listItem', content: [paragraph(text('First point'))] },
        { type: 'listItem', content: [paragraph(text('Second point'))] },
      ],
    },
    paragraph(text('Last line — ✓')),
  ],
};

const LETTER_MARKDOWN = '# Quarterly notes\n\nPlain, **bold** and *italic* words.\n\n- First point\n- Second point\n\nLast line — ✓\n';
const LETTER_TEXT = 'Quarterly notes\n\nPlain, bold and italic words.\n\n- First point\n- Second point\n\nLast line — ✓\n';

let app;
let driver;
let folder;

const run = (script, ...args) => driver.executeScript(script, ...args);

/** Runs one of the page's file flows; a failure comes back as its message. */
function flow(name, ...args) {
  return run(
    `return window.__foliraFile[arguments[0]](...arguments[1]).then(
       (value) => ({ ok: true, value }),
       (error) => ({ ok: false, error: error instanceof Error ? error.message : String(error) }));`,
    name,
    args,
  );
}
const open = (path) => flow('loadDocumentFromPath', path);
const save = (path, existingMeta) => flow('saveDocumentToPath', path, ...(existingMeta ? [existingMeta] : []));

const editorJSON = () => run('return window.__foliraEditor.getJSON();');
const topTypes = () => run('return window.__foliraEditor.getJSON().content.map((node) => node.type);');
const pageText = () => run("return document.querySelector('.editor-host .ProseMirror').innerText;");
async function show(content) {
  await run('window.__foliraEditor.setContentAtomic(arguments[0]);', content);
  return editorJSON();
}

function tool(command, args) {
  const result = spawnSync(command, args, { encoding: 'utf8', timeout: 120000, env: { ...process.env, HOME: app.profile.home } });
  assert.equal(result.status, 0, `${command} ${args.join(' ')}\n${result.stderr}`);
  return result.stdout;
}

const ISO_TIME = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/;

before(async () => {
  app = await launchApp();
  driver = app.driver;
  // A 20 MB image crosses the bridge as an array of numbers; give it time.
  await driver.manage().setTimeouts({ script: 180000 });
  folder = join(app.profile.home, 'Documents');
  mkdirSync(folder);
});

after(async () => {
  await app?.close();
});

describe('saving and opening each format', () => {
  const cases = [
    {
      name: 'letter.folira',
      onDisk(path, shown) {
        const written = readFileSync(path, 'utf8');
        const record = JSON.parse(written);
        assert.deepEqual(Object.keys(record), ['v', 'doc', 'meta']);
        assert.equal(record.v, 1);
        assert.deepEqual(record.doc, shown);
        assert.deepEqual(Object.keys(record.meta), ['createdAt', 'modifiedAt', 'app']);
        assert.match(record.meta.createdAt, ISO_TIME);
        assert.equal(record.meta.modifiedAt, record.meta.createdAt, 'a first save stamps both times alike');
        assert.equal(record.meta.app, `QIRO Folira ${VERSION}`);
        assert.ok(written.startsWith('{\n  "v": 1,\n  "doc": {\n    "type": "doc",'));
        assert.ok(written.includes('"Last line — ✓"'), 'characters outside ASCII are written as themselves');
        assert.ok(written.endsWith('\n}'), 'no newline after the closing brace');
        return record;
      },
      reopened: 'same',
    },
    { name: 'letter.docx', onDisk: assertIsReadableDocx, reopened: 'same' },
    { name: 'REPORT.DOCX', onDisk: assertIsReadableDocx, reopened: 'same' },
    { name: 'Été 2026/Tagebuch für März.docx', onDisk: assertIsReadableDocx, reopened: 'same' },
    ...['letter.md', 'letter.markdown', 'NOTES.MD'].map((name) => ({
      name,
      onDisk: (path) => assert.equal(readFileSync(path, 'utf8'), LETTER_MARKDOWN),
      reopened: 'same',
    })),
    {
      name: 'letter.txt',
      onDisk: (path) => assert.equal(readFileSync(path, 'utf8'), LETTER_TEXT),
      reopened: ['paragraph', 'paragraph', 'paragraph', 'paragraph'],
      reopenedText: 'Plain, bold and italic words.',
    },
  ];

  for (const { name, onDisk, reopened, reopenedText } of cases) {
    test(`${name} is written, then opens again`, async () => {
      const path = join(folder, name);
      mkdirSync(dirname(path), { recursive: true });
      const shown = await show(LETTER);
      assert.deepEqual(await save(path), { ok: true, value: null });
      const record = onDisk(path, shown);

      await show('<p>Something else entirely</p>');
      assert.deepEqual(await open(path), { ok: true, value: record ?? null }, 'the own format answers its record, others null');
      if (reopened === 'same') {
        assert.deepEqual(await editorJSON(), shown);
      } else {
        assert.deepEqual(await topTypes(), reopened);
        assert.ok((await run('return window.__foliraEditor.getText();')).includes(reopenedText));
      }
      const onScreen = await pageText();
      assert.match(onScreen, /Quarterly notes/);
      assert.match(onScreen, /Second point/);
      assert.doesNotMatch(onScreen, /Something else/);
    });
  }

  /** A zip that another reader takes for a Word document with the letter's words. */
  function assertIsReadableDocx(path) {
    assert.deepEqual([...readFileSync(path).subarray(0, 4)], [0x50, 0x4b, 0x03, 0x04], 'a zip archive');
    const plain = tool('pandoc', ['-f', 'docx', '-t', 'plain', '--wrap=none', path]);
    for (const line of ['Quarterly notes', 'Plain, bold and italic words.', 'First point', 'Second point', 'Last line — ✓']) {
      assert.ok(plain.includes(line), `pandoc reads ${line}`);
    }
    return null;
  }

  test('an empty document saves as one line feed in the text formats, and empty files open as one empty paragraph', async () => {
    const emptyDoc = { type: 'doc', content: [{ type: 'paragraph', attrs: { textAlign: null } }] };
    for (const name of ['blank.md', 'blank.txt']) {
      const path = join(folder, name);
      await show('');
      assert.deepEqual(await save(path), { ok: true, value: null });
      assert.equal(readFileSync(path, 'utf8'), '\n', name);
    }
    for (const name of ['blank.md', 'blank.txt', 'zero.txt', 'zero.md', 'zero.rtf']) {
      const path = join(folder, name);
      if (name.startsWith('zero')) writeFileSync(path, '');
      await show(LETTER);
      assert.deepEqual(await open(path), { ok: true, value: null }, name);
      assert.deepEqual(await editorJSON(), emptyDoc, name);
    }
  });
});

describe('the own format', () => {
  test('a second save of an opened file writes the same bytes, creation time kept, in the file form exactly', async () => {
    const source = join(folder, 'rich-source.folira');
    const createdAt = '2025-01-02T03:04:05.006Z';
    const doc = {
      type: 'doc',
      content: [
        { type: 'heading', attrs: { level: 2 }, content: [text('Quotes "and" back\\slashes\tand tabs')] },
        paragraph(
          text('link', [{ type: 'link', attrs: { href: 'https://example.org/' } }]),
          { type: 'hardBreak' },
          text('marked', [{ type: 'highlight' }, { type: 'underline' }]),
          { type: 'image', attrs: { src: `data:image/png;base64,${PIXEL_PNG.toString('base64')}`, alt: 'pixel' } },
        ),
        paragraph(text('Two  spaces, '), { type: 'image', attrs: { src: `data:image/png;base64,${paddedPng(300000).toString('base64')}`, alt: 'large' } }, text(' a tail ')),
        { type: 'orderedList', content: [{ type: 'listItem', content: [paragraph(text('één — 😀'))] }] },
        { type: 'blockquote', content: [paragraph(text('quoted'))] },
        { type: 'codeBlock', content: [text('let x = 1;\n')] },
        {
          type: 'table',
          content: [
            { type: 'tableRow', content: [{ type: 'tableHeader', content: [paragraph(text('H'))] }] },
            { type: 'tableRow', content: [{ type: 'tableCell', content: [paragraph(text('C'))] }] },
          ],
        },
        { type: 'horizontalRule' },
        paragraph(),
      ],
    };
    writeFileSync(source, JSON.stringify({ v: 1, doc, meta: { createdAt, modifiedAt: createdAt, app: 'elsewhere' }, extra: true }));

    const first = await open(source);
    assert.equal(first.ok, true, first.error);
    assert.equal(first.value.meta.createdAt, createdAt);
    const drawn = await run(`
      const img = document.querySelector('.editor-host .ProseMirror img[alt=large]');
      return img.decode().then(() => img.naturalWidth, () => -1);`);
    assert.equal(drawn, 1, 'the large picture is drawn');
    const copy = join(folder, 'rich.folira');
    assert.deepEqual(await save(copy, { createdAt }), { ok: true, value: null });
    const firstBytes = readFileSync(copy);

    await show('<p>in between</p>');
    const reopened = await open(copy);
    assert.equal(reopened.ok, true, reopened.error);
    // The next save's time must differ from the first's: the page's clock passes it first.
    const firstModified = JSON.parse(firstBytes.toString('utf8')).meta.modifiedAt;
    await driver.wait(() => run('return Date.now() > Date.parse(arguments[0]);', firstModified), 5000);
    assert.deepEqual(await save(copy, { createdAt: reopened.value.meta.createdAt }), { ok: true, value: null });
    const secondBytes = readFileSync(copy);

    const [firstRecord, secondRecord] = [firstBytes, secondBytes].map((bytes) => JSON.parse(bytes.toString('utf8')));
    assert.equal(secondRecord.meta.createdAt, createdAt);
    assert.equal(firstRecord.extra, undefined, 'members the format does not name are dropped');
    assert.ok(secondRecord.meta.modifiedAt > firstRecord.meta.modifiedAt, 'the modification time moves on');
    // Everything but the modification time is byte for byte the same.
    const masked = (bytes, record) => bytes.toString('utf8').replace(record.meta.modifiedAt, 'MODIFIED');
    assert.equal(firstBytes.length, secondBytes.length);
    assert.equal(masked(secondBytes, secondRecord), masked(firstBytes, firstRecord));
    assert.equal(firstBytes.toString('utf8'), JSON.stringify(firstRecord, null, 2), 'two-space indentation, no final newline');
    assert.deepEqual(firstRecord.doc, JSON.parse(JSON.stringify(await editorJSON())), 'the document as the editor holds it');
    assert.ok(firstBytes.toString('utf8').includes('één — 😀'));
    assert.ok(firstBytes.toString('utf8').includes('"Quotes \\"and\\" back\\\\slashes\\tand tabs"'));
  });

  const unreadable = 'This file is damaged or is not a QIRO Folira document: its text cannot be read as one.';
  const unknownKind = (what, type) =>
    `This QIRO Folira document is damaged or comes from a newer version: it holds ${what} of a kind this version does not know ("${type}").`;
  const malformed = [
    ['not JSON', '{ "v": 1, "doc": ', unreadable],
    ['a byte-order mark', `\uFEFF${JSON.stringify({ v: 1, doc: LETTER })}`, unreadable],
    ['version 2', JSON.stringify({ v: 2, doc: LETTER }), 'Unsupported .folira version: 2. This build reads v1 only.'],
    ['the version as a string', JSON.stringify({ v: '1', doc: LETTER }), 'Unsupported .folira version: 1. This build reads v1 only.'],
    ['a top-level array', '[1]', 'Unsupported .folira version: undefined. This build reads v1 only.'],
    ['no doc', '{"v":1}', 'Malformed .folira file: missing `doc` field.'],
    ['a doc that is text', '{"v":1,"doc":"hello"}', 'Malformed .folira file: missing `doc` field.'],
    ['an unknown node type', JSON.stringify({ v: 1, doc: { type: 'doc', content: [{ type: 'foo' }] } }), unknownKind('content', 'foo')],
    ['an unknown mark', JSON.stringify({ v: 1, doc: { type: 'doc', content: [paragraph(text('x', [{ type: 'glow' }]))] } }), unknownKind('formatting', 'glow')],
    [
      'an empty text node',
      JSON.stringify({ v: 1, doc: { type: 'doc', content: [paragraph(text(''))] } }),
      'This QIRO Folira document is damaged: a piece of its text is empty.',
    ],
  ];

  test('a malformed file fails with its message and leaves the open document as it was', async () => {
    for (const [label, contents, message] of malformed) {
      const path = join(folder, 'broken.folira');
      writeFileSync(path, contents);
      const before = await show(LETTER);
      const answer = await open(path);
      assert.equal(answer.ok, false, label);
      assert.equal(answer.error, message, label);
      assert.deepEqual(await editorJSON(), before, label);
      assert.match(await pageText(), /Quarterly notes/, label);
    }
  });
});

describe('files made elsewhere', () => {
  /** Each block's type and text, bold words marked with asterisks. */
  function outline(doc) {
    const textOf = (node) =>
      node.type === 'text'
        ? node.marks?.some((mark) => mark.type === 'bold') ? `*${node.text}*` : node.text
        : (node.content ?? []).map(textOf).join(node.type === 'tableRow' || node.type === 'bulletList' ? '|' : '');
    return doc.content.map((block) => [block.type, textOf(block)]);
  }

  const officeProfile = () => `-env:UserInstallation=file://${join(app.profile.home, 'office-profile')}`;

  const writers = [
    {
      name: 'pandoc',
      make(path) {
        const source = join(folder, 'minutes-source.md');
        writeFileSync(source, '# Minutes\n\nWe agreed on **three** items.\n\n- alpha\n- beta\n');
        tool('pandoc', ['-f', 'markdown', '-t', 'docx', '-o', path, source]);
      },
      expected: [
        ['heading', 'Minutes'],
        ['paragraph', 'We agreed on *three* items.'],
        ['bulletList', 'alpha|beta'],
      ],
    },
    {
      name: 'LibreOffice',
      make(path) {
        const source = join(folder, 'agenda-source.html');
        writeFileSync(
          source,
          '<html><body><h1>Agenda</h1><p>Bring <b>two</b> copies.</p><ul><li>first</li><li>second</li></ul>' +
            '<table border="1"><tr><td>a</td><td>b</td></tr></table></body></html>',
        );
        const out = join(app.profile.home, 'office-docx');
        tool('soffice', [officeProfile(), '--headless', '--convert-to', 'docx:MS Word 2007 XML', '--outdir', out, source]);
        writeFileSync(path, readFileSync(join(out, 'agenda-source.docx')));
      },
      expected: [
        ['heading', 'Agenda'],
        ['paragraph', 'Bring *two* copies.'],
        ['bulletList', 'first|second'],
        ['table', 'a|b'],
        // LibreOffice ends the document with an empty paragraph after the table, as Word needs one.
        ['paragraph', ''],
      ],
    },
  ];

  for (const { name, make, expected } of writers) {
    test(`a Word file written by ${name} opens with its headings, bold words, lists and tables`, async () => {
      const path = join(folder, `from ${name}.docx`);
      make(path);
      await show(LETTER);
      assert.deepEqual(await open(path), { ok: true, value: null });
      assert.deepEqual(outline(await editorJSON()), expected);
    });
  }

  test('LibreOffice reads the text of our Word file', async () => {
    const ours = join(folder, 'for-office.docx');
    await show(LETTER);
    assert.deepEqual(await save(ours), { ok: true, value: null });
    const out = join(app.profile.home, 'office-out');
    tool('soffice', [officeProfile(), '--headless', '--convert-to', 'txt:Text (encoded):UTF8', '--outdir', out, ours]);
    const read = readFileSync(join(out, 'for-office.txt'), 'utf8');
    for (const line of ['Quarterly notes', 'Plain, bold and italic words.', 'First point', 'Second point', 'Last line — ✓']) {
      assert.ok(read.includes(line), `LibreOffice reads ${line}`);
    }
  });

  test('an RTF file opens as a new document of its text, and cannot be saved in place', async () => {
    const path = join(folder, 'memo.rtf');
    const rtf = String.raw`{\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Helvetica;}}{\*\generator Writer 1.0;}
\f0\pard Hello {\b bold} world.\par
Caf\'e9 costs \u8364? 5.\par
}`;
    writeFileSync(path, rtf);
    await show(LETTER);
    assert.deepEqual(await open(path), { ok: true, value: null });
    // The font table and the generator group are no text; escapes decode in the file's code page.
    assert.deepEqual(await editorJSON(), {
      type: 'doc',
      content: [
        { type: 'paragraph', content: [text('Hello bold world.')], attrs: { textAlign: null } },
        { type: 'paragraph', content: [text('Café costs € 5.')], attrs: { textAlign: null } },
      ],
    });
    assert.deepEqual(await save(path), { ok: false, error: 'Unsupported file extension for save: .rtf' });
    assert.equal(readFileSync(path, 'utf8'), rtf, 'the RTF file is untouched');
    const asText = join(folder, 'memo.txt');
    assert.deepEqual(await save(asText), { ok: true, value: null });
    assert.equal(readFileSync(asText, 'utf8'), 'Hello bold world.\n\nCafé costs € 5.\n');
  });

  const images = [
    { name: 'pixel.png', mime: 'image/png', bytes: () => PIXEL_PNG, width: 1, wordMedia: 'word/media/image1.png' },
    {
      name: 'PHOTO.JPG',
      mime: 'image/jpeg',
      bytes: () => {
        const path = join(app.profile.home, 'made.jpg');
        tool('convert', ['-size', '3x2', 'xc:blue', `jpeg:${path}`]);
        return readFileSync(path);
      },
      width: 3,
      wordMedia: 'word/media/image1.jpg',
    },
    {
      name: 'shape.svg',
      mime: 'image/svg+xml',
      bytes: () => Buffer.from('<svg xmlns="http://www.w3.org/2000/svg" width="4" height="5"><rect width="4" height="5"/></svg>'),
      // Vector images have no pixel size of their own to compare.
      width: null,
      wordMedia: null,
    },
  ];

  for (const { name, mime, bytes, width, wordMedia } of images) {
    test(`${name} opens as a document holding the image, takes text after it, and cannot be saved in place`, async () => {
      const path = join(folder, name);
      const data = bytes();
      writeFileSync(path, data);
      await show(LETTER);
      assert.deepEqual(await open(path), { ok: true, value: null });
      const json = await editorJSON();
      assert.equal(json.content.length, 1);
      assert.equal(json.content[0].type, 'paragraph');
      assert.equal(json.content[0].content.length, 1);
      const [image] = json.content[0].content;
      assert.equal(image.type, 'image');
      assert.equal(image.attrs.src, `data:${mime};base64,${data.toString('base64')}`);
      assert.equal(image.attrs.alt, name);
      const shown = await run(`
        const img = document.querySelector('.editor-host .ProseMirror img[src^="data:"]');
        return img.decode().then(() => img.naturalWidth, () => -1);`);
      assert.ok(shown > 0, 'the page draws the image');
      if (width !== null) assert.equal(shown, width);

      // The window takes the keyboard from a real click; the cursor then goes after the image.
      await driver.findElement(By.css('.editor-host .ProseMirror')).click();
      await run("window.__foliraEditor.raw.commands.focus('end');");
      await driver.actions().sendKeys(' caption').perform();
      assert.deepEqual(
        (await editorJSON()).content.map((block) => block.content.map((node) => node.text ?? node.type)),
        [['image', ' caption']],
        'typed text follows the image in its paragraph',
      );

      const ext = name.slice(name.lastIndexOf('.') + 1).toLowerCase();
      assert.deepEqual(await save(path), { ok: false, error: `Unsupported file extension for save: .${ext}` });
      assert.deepEqual(readFileSync(path), data, 'the image file is untouched');
      const asDocument = join(folder, `${name}.folira`);
      assert.deepEqual(await save(asDocument), { ok: true, value: null });
      assert.equal(JSON.parse(readFileSync(asDocument, 'utf8')).doc.content[0].content[0].attrs.src, image.attrs.src);

      if (wordMedia) {
        const asWord = join(folder, `${name}.docx`);
        assert.deepEqual(await save(asWord), { ok: true, value: null });
        const media = spawnSync('unzip', ['-p', asWord, wordMedia], { maxBuffer: 1 << 26 });
        assert.deepEqual(media.stdout, data, 'the Word file carries the image bytes unchanged');
        await show(LETTER);
        assert.deepEqual(await open(asWord), { ok: true, value: null });
        // An image that opens its paragraph is written as a picture paragraph of its own; the text after it keeps its space.
        const reopened = (await editorJSON()).content;
        assert.deepEqual(reopened.map((block) => block.content.map((node) => node.text ?? node.type)), [['image'], [' caption']]);
        assert.equal(reopened[0].content[0].attrs.src, image.attrs.src);
      }
    });
  }

  test('an image of exactly 20 MB opens; one byte more is refused and changes nothing', async () => {
    const atCap = join(folder, 'large.png');
    // A picture followed by varied bytes, so that any misplaced byte shows in the encoding.
    const padded = Buffer.alloc(MAX_IMAGE_BYTES);
    for (let i = 0; i < padded.length; i++) padded[i] = (i * 31 + 7) & 255;
    PIXEL_PNG.copy(padded);
    writeFileSync(atCap, padded);
    await show(LETTER);
    assert.deepEqual(await open(atCap), { ok: true, value: null });
    const encoded = padded.toString('base64');
    const seen = await run(`
      const image = window.__foliraEditor.getJSON().content[0].content[0];
      return { type: image.type, alt: image.attrs.alt, length: image.attrs.src.length,
               head: image.attrs.src.slice(0, 200), tail: image.attrs.src.slice(-200) };`);
    const expectedSrc = `data:image/png;base64,${encoded}`;
    assert.deepEqual(seen, {
      type: 'image',
      alt: 'large.png',
      length: expectedSrc.length,
      head: expectedSrc.slice(0, 200),
      tail: expectedSrc.slice(-200),
    });
    const asDocument = join(folder, 'large.folira');
    assert.deepEqual(await save(asDocument), { ok: true, value: null });
    const image = JSON.parse(readFileSync(asDocument, 'utf8')).doc.content[0].content[0];
    assert.ok(image.attrs.src === expectedSrc, 'the saved document holds every byte of the image');

    const overCap = join(folder, 'huge.png');
    writeFileSync(overCap, Buffer.concat([padded, Buffer.alloc(1)]));
    const before = await show(LETTER);
    assert.deepEqual(await open(overCap), {
      ok: false,
      error: 'Image is 20.0 MB — Folira can open images up to 20 MB.',
    });
    assert.deepEqual(await editorJSON(), before);
  });
});

describe('Markdown written by hand', () => {
  const HAND_WRITTEN = [
    'Release notes',
    '=============',
    '',
    'This paragraph was wrapped by hand',
    'at a narrow width, with **bold**, *italic*,',
    '`code`, ~~struck~~ words and a [link](https://example.org/docs?a=1&b=2).',
    '',
    '```js',
    'function add(a, b) {',
    '',
    '  return a + b;',
    '}',
    '```',
    '',
    '| Fruit | Count |',
    '|-------|------:|',
    '| apples | 3 |',
    '| pears, *ripe* | 12 |',
    '',
    '* first',
    '    * nested one',
    '    * nested two',
    '        1. deeper',
    '* second',
    '',
    '> A quotation that',
    '> goes on a second line.',
    '',
    '---',
    '',
    'Literal \\*stars\\*, a line break  ',
    'and 1\\. no list.',
    '',
  ].join('\n');

  const html = (path) => tool('pandoc', ['-f', 'gfm', '-t', 'html', '--wrap=none', path]);

  test('opens with its structure and saves unchanged to the same HTML', async () => {
    const path = join(folder, 'release notes.md');
    writeFileSync(path, HAND_WRITTEN);
    const before = html(path);
    assert.deepEqual(await open(path), { ok: true, value: null });
    assert.deepEqual(await topTypes(), ['heading', 'paragraph', 'codeBlock', 'table', 'bulletList', 'blockquote', 'horizontalRule', 'paragraph']);
    const shown = await editorJSON();
    assert.equal(shown.content[1].content[0].text, 'This paragraph was wrapped by hand at a narrow width, with ', 'hand-wrapped lines join');
    assert.equal(shown.content[2].content[0].text, 'function add(a, b) {\n\n  return a + b;\n}');
    assert.equal(shown.content[3].content.length, 3, 'one table of three rows');
    assert.match(await pageText(), /nested two\s+deeper/);

    assert.deepEqual(await save(path), { ok: true, value: null });
    assert.equal(html(path), before);
    assert.deepEqual(await open(path), { ok: true, value: null });
    assert.deepEqual(await editorJSON(), shown, 'the saved file opens as the same document');
  });
});

describe('saving as Markdown what it cannot hold', () => {
  const dialog = async () => {
    await driver.wait(() => run("return !!document.querySelector('.size-dialog')"), 10000, 'no dialog appeared');
    return run(`return {
      title: document.querySelector('.size-dialog__header').textContent,
      message: document.querySelector('.size-dialog__body').textContent,
      buttons: [...document.querySelectorAll('.size-dialog__footer button')].map((b) => b.textContent),
    };`);
  };
  async function answer(label) {
    await (await driver.findElement(By.xpath(`//div[@class='size-dialog__footer']/button[text()='${label}']`))).click();
    await driver.wait(() => run("return !document.querySelector('.size-dialog')"), 5000, 'the dialog stayed');
  }
  const startSave = () => run('void window.__foliraApp.flows.handleSave();');
  const saved = () => run('return window.__foliraApp.flows.handleSave().then(() => null);');

  test('Save names what is left out once; Cancel leaves the file, Save writes it', async () => {
    const path = join(folder, 'styled.md');
    writeFileSync(path, '# Styled\n\nwords\n');
    await run('void window.__foliraApp.flows.handleOpenPath(arguments[0]);', path);
    await driver.wait(async () => {
      // Earlier steps may have left the open document changed.
      if (await run("return document.querySelector('.size-dialog__header')?.textContent === 'Unsaved changes';")) await answer('Discard');
      return (await run('return window.__foliraApp.session().currentPath;')) === path;
    }, 20000, 'the file did not open');
    await show({
      type: 'doc',
      content: [
        { type: 'heading', attrs: { level: 1, textAlign: 'center' }, content: [text('Styled')] },
        paragraph(
          text('words', [{ type: 'underline' }]),
          text(' marked', [{ type: 'highlight', attrs: { color: '#ffff00' } }]),
          text(' serif', [{ type: 'textStyle', attrs: { fontFamily: 'Georgia' } }]),
        ),
        { type: 'pageBreak' },
      ],
    });

    await startSave();
    assert.deepEqual(await dialog(), {
      title: 'Saving as Markdown',
      message: "Markdown can't hold this document's underline, highlight, font, alignment and page breaks. styled.md will be saved without them.",
      buttons: ['Cancel', 'Save'],
    });
    await answer('Cancel');
    assert.equal(readFileSync(path, 'utf8'), '# Styled\n\nwords\n');

    await startSave();
    await dialog();
    await answer('Save');
    await driver.wait(() => readFileSync(path, 'utf8') !== '# Styled\n\nwords\n', 10000, 'the file was not written');
    assert.equal(readFileSync(path, 'utf8'), '# Styled\n\nwords marked serif\n');

    await saved();
    assert.equal(await run("return !!document.querySelector('.size-dialog')"), false, 'a second save asks no more');
  });
});

describe('refused paths', () => {
  test('an unsupported extension is refused on open, nothing read and nothing changed', async () => {
    mkdirSync(join(folder, 'notes.old'));
    for (const [name, ext] of [
      ['minutes.odt', 'odt'],
      ['README', ''],
      ['draft.', ''],
      ['notes.old/readme', 'old/readme'],
      ['scan.pdf', 'pdf'],
    ]) {
      const path = join(folder, name);
      writeFileSync(path, 'whatever is inside');
      const before = await show(LETTER);
      assert.deepEqual(await open(path), { ok: false, error: `Unsupported file extension: .${ext}` }, name);
      assert.deepEqual(await editorJSON(), before, name);
    }
  });

  test('an unsupported extension is refused on save, and no file is written', async () => {
    for (const [name, ext] of [
      ['out.pdf', 'pdf'],
      ['out.rtf', 'rtf'],
      ['out.png', 'png'],
      ['out', ''],
    ]) {
      await show(LETTER);
      const path = join(folder, 'unsaved', name);
      assert.deepEqual(await save(path), { ok: false, error: `Unsupported file extension for save: .${ext}` }, name);
      assert.equal(existsSync(path), false, name);
    }
    assert.equal(existsSync(join(folder, 'unsaved')), false);
  });

  test('a missing, undecodable or broken file fails with its message and changes nothing', async () => {
    const unreadable = join(folder, 'unreadable');
    mkdirSync(join(unreadable, 'folder.folira'), { recursive: true });
    mkdirSync(join(unreadable, 'folder.txt'));
    const invalid = Buffer.from([0x61, 0xff, 0xfe, 0x62]);
    const readFailure = (reason) => (path) => `could not read ${path}: ${reason}`;
    const cases = [
      ['gone.folira', null, readFailure('No such file or directory (os error 2)')],
      ['gone.docx', null, readFailure('No such file or directory (os error 2)')],
      ['gone.png', null, readFailure('No such file or directory (os error 2)')],
      ['gone.md', null, readFailure('No such file or directory (os error 2)')],
      ['folder.folira', null, readFailure('Is a directory (os error 21)')],
      ['folder.txt', null, readFailure('Is a directory (os error 21)')],
      // Text files in other encodings open (text-files.test.mjs); the own format is UTF-8 only.
      ['latin.folira', invalid, readFailure('stream did not contain valid UTF-8')],
      // Said plainly, not in the Word reader's own texts.
      ['not-a-zip.docx', Buffer.from('plain words'), () => 'This file is not a Word document (.docx).'],
      ['empty.docx', Buffer.alloc(0), () => 'This file is empty: it holds no Word document.'],
    ];
    for (const [name, contents, expected] of cases) {
      const path = join(unreadable, name);
      if (contents) writeFileSync(path, contents);
      const before = await show(LETTER);
      const answer = await open(path);
      assert.equal(answer.ok, false, name);
      const message = expected(path);
      if (typeof message === 'string') assert.equal(answer.error, message, name);
      else assert.match(answer.error, message, name);
      assert.deepEqual(await editorJSON(), before, name);
      if (contents) assert.deepEqual(readFileSync(path), contents, `${name} is untouched`);
    }
  });

  test('a save that cannot be written fails with the write message', async () => {
    const blocked = join(folder, 'blocked');
    mkdirSync(join(blocked, 'taken.folira'), { recursive: true });
    writeFileSync(join(blocked, 'plain-file'), 'x');
    await show(LETTER);
    for (const [path, reason] of [
      [join(blocked, 'plain-file', 'letter.txt'), 'Not a directory (os error 20)'],
      [join(blocked, 'plain-file', 'letter.docx'), 'Not a directory (os error 20)'],
      [join(blocked, 'taken.folira'), 'Is a directory (os error 21)'],
    ]) {
      assert.deepEqual(await save(path), { ok: false, error: `could not write ${path}: ${reason}` }, path);
    }
    assert.deepEqual(readdirSync(blocked).sort(), ['plain-file', 'taken.folira']);
    assert.equal(readFileSync(join(blocked, 'plain-file'), 'utf8'), 'x');
  });
});
