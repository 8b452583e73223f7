// Text files written elsewhere, opened through the Open dialog and saved with Ctrl+S and Save As as a user
// does: a text file in Windows-1252 or UTF-16 opens telling its encoding, and Save asks before it writes
// UTF-8 over it; an RTF file shows its text with table cells apart and no field instruction; a Markdown file
// keeps its front matter only where it is front matter, names it where the target cannot hold it, and keeps
// its bare addresses bare.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { answerFileDialog, answerPageDialog, shownPageDialog, waitForPageDialog } from './harness.mjs';
import { launchWithFolder, openThroughDialog, pressCtrl, saveAsThroughDialog, sessionOf } from './user-files.mjs';
import { sharedCorpus } from '../fixtures/shared-corpora.mjs';

const RTF_CORPUS = sharedCorpus('rtf');

let app;
let driver;
let folder;

const session = () => sessionOf(driver);
const waitForDialog = () => waitForPageDialog(driver);
const answerDialog = (label) => answerPageDialog(driver, label);
const editorText = () => driver.executeScript('return window.__foliraEditor.getText();');
/** Each block of the page as it shows it, line breaks as line feeds. */
const shownBlocks = () => driver.executeScript("return [...document.querySelectorAll('.editor-host .ProseMirror > *')].map((block) => block.innerText);");

function tool(command, args) {
  const result = spawnSync(command, args, { encoding: 'utf8', timeout: 180000, env: { ...process.env, HOME: app.profile.home } });
  assert.equal(result.status, 0, `${command} ${args.join(' ')}\n${result.stderr}`);
  return result.stdout;
}

const gfmHtml = (path, from = 'gfm') => tool('pandoc', ['-f', from, '-t', 'html', '--wrap=none', path]);
const wordText = (path) => tool('pandoc', ['-f', 'docx', '-t', 'plain', '--wrap=none', path]);

/** The notice an open shows when the file held what the document does not. */
const leftOutNotice = (name, ...lines) => ({
  title: 'Content left out',
  message: [`${name} opened without some of what it holds:`, '', ...lines, '', 'The rest of the document is open.'].join('\n'),
  buttons: ['OK'],
});

/** Ctrl+S where Save asks nothing: waits until the file has been written again. */
async function saveUnasked(path) {
  utimesSync(path, 0, 0);
  await pressCtrl(driver, 's');
  await driver.wait(async () => statSync(path).mtimeMs > 0 && !(await session()).saving, 15000, `${path} was not written`);
  assert.equal(await shownPageDialog(driver), null, 'Save asked nothing');
}

/** Ctrl+N, so that the next open of the same file is seen to happen. */
async function newDocument() {
  await pressCtrl(driver, 'n');
  await driver.wait(async () => (await session()).currentPath === null, 10000, 'New did not empty the window');
}

before(async () => {
  ({ app, driver, folder } = await launchWithFolder());
});

after(async () => {
  await app?.close();
});

describe('a text file in another encoding than UTF-8', () => {
  test('Windows-1252: opens telling its encoding; Save asks, Cancel keeps the file, Replace writes UTF-8, which reopens telling nothing', async () => {
    const path = join(folder, 'menu.txt');
    const bytes = Buffer.from('Caf\xe9 au lait \x80 5\r\n\x93Quoted\x94 na\xefve\r\n\r\nSecond paragraph: \xc0 bient\xf4t.\r\n', 'latin1');
    writeFileSync(path, bytes);
    const line = '\u2022 its text encoding, Windows-1252 (Latin-1): its text is read, and saved as UTF-8';

    await openThroughDialog(driver, path);
    assert.deepEqual(await waitForDialog(), leftOutNotice('menu.txt', line));
    await answerDialog('OK');
    const shown = ['Caf\u00e9 au lait \u20ac 5\n\u201cQuoted\u201d na\u00efve', 'Second paragraph: \u00c0 bient\u00f4t.'];
    assert.deepEqual(await shownBlocks(), shown);

    await pressCtrl(driver, 's');
    assert.deepEqual(await waitForDialog(), {
      title: 'Save over the original?',
      message: `menu.txt opened without some of what it holds:\n\n${line}\n\nSaving over it would remove these from the file for good.`,
      buttons: ['Cancel', 'Replace', 'Save As\u2026'],
    });
    await answerDialog('Cancel');
    assert.deepEqual(readFileSync(path), bytes, 'Cancel writes nothing');

    await pressCtrl(driver, 's');
    await waitForDialog();
    await answerDialog('Replace');
    await driver.wait(async () => !readFileSync(path).equals(bytes) && (await session()).leftOut === null, 15000, 'Replace did not write the file');
    assert.equal(readFileSync(path, 'utf8'), `${shown.join('\n\n')}\n`);

    await newDocument();
    await openThroughDialog(driver, path);
    assert.equal((await session()).leftOut, null);
    assert.equal(await shownPageDialog(driver), null, 'a UTF-8 file opens telling nothing');
    assert.deepEqual(await shownBlocks(), shown);
  });

  for (const [name, littleEndian, encoding] of [
    ['notes.md', true, 'UTF-16 little-endian'],
    ['notes-be.md', false, 'UTF-16 big-endian'],
  ]) {
    test(`${encoding} with its byte-order mark: opens telling its encoding; Replace writes the same Markdown in UTF-8`, async () => {
      const path = join(folder, name);
      const markdown = '# Gr\u00fc\u00dfe\n\n- \u4e2d\u6587 item\n- second\n';
      const utf16 = Buffer.from(`\ufeff${markdown}`, 'utf16le');
      if (!littleEndian) utf16.swap16();
      writeFileSync(path, utf16);

      await newDocument();
      await openThroughDialog(driver, path);
      assert.deepEqual(await waitForDialog(), leftOutNotice(name, `\u2022 its text encoding, ${encoding}: its text is read, and saved as UTF-8`));
      await answerDialog('OK');
      const shown = await driver.executeScript(`const page = document.querySelector('.editor-host .ProseMirror');
        return [page.querySelector('h1').innerText, ...[...page.querySelectorAll('li')].map((item) => item.innerText.trim())];`);
      assert.deepEqual(shown, ['Gr\u00fc\u00dfe', '\u4e2d\u6587 item', 'second']);

      await pressCtrl(driver, 's');
      await waitForDialog();
      await answerDialog('Replace');
      await driver.wait(() => !readFileSync(path).equals(utf16), 15000, 'Replace did not write the file');
      assert.equal(readFileSync(path, 'utf8'), markdown);
      assert.match(gfmHtml(path), /<h1 id="grüße">Grüße<\/h1>/);
    });
  }
});

describe('RTF files', () => {
  test('a nested table written by Word (read in place) shows its cells apart and a line per row; Save As plain text writes that, which reopens the same', async () => {
    const path = join(RTF_CORPUS, 'striprtf/nested_table.rtf');
    await newDocument();
    await openThroughDialog(driver, path);
    assert.deepEqual(await waitForDialog(), leftOutNotice('nested_table.rtf', '\u2022 its formatting, pictures and tables: only its text was read'));
    await answerDialog('OK');
    const text = await editorText();
    assert.ok(text.includes('Coronararterie\tCalcium-Score\nRCA\t0 \nLM\t0'), text);
    assert.ok(text.includes('Coronararterie\tf\u00fchrender Befund\nRCA\tkeine Stenose'), text);
    assert.doesNotMatch(text, /HYPERLINK|nonesttables|\\[a-z]|[{}]/);

    const saved = join(folder, 'befund.txt');
    await saveAsThroughDialog(driver, saved);
    assert.ok(readFileSync(saved, 'utf8').includes('Coronararterie\tCalcium-Score\nRCA\t0 \nLM\t0'));
    await newDocument();
    await openThroughDialog(driver, saved);
    assert.equal(await editorText(), text);
  });

  test('a field after a line break of the file shows its result only, and text after the closing brace stays out; Save As Word writes what shows', async () => {
    const path = join(folder, 'search.rtf');
    writeFileSync(
      path,
      [
        '{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}',
        'See {\\field{',
        '\\*\\fldinst HYPERLINK "duckduckgo.com/"}{\\fldrslt Search}} now.\\par',
        '\\trowd\\cellx1000\\cellx2000\\pard\\intbl Coronararterie\\cell Calcium-Score\\cell\\row',
        '\\pard After the table.\\par',
        '}',
        'Trailing words after the document.',
        '',
      ].join('\r\n'),
    );
    await newDocument();
    await openThroughDialog(driver, path);
    await waitForDialog();
    await answerDialog('OK');
    assert.deepEqual(await shownBlocks(), ['See Search now.', 'Coronararterie\tCalcium-Score', 'After the table.']);

    const word = join(folder, 'search.docx');
    await saveAsThroughDialog(driver, word);
    const read = wordText(word);
    for (const shown of ['See Search now.', 'Coronararterie', 'Calcium-Score', 'After the table.']) assert.ok(read.includes(shown), `pandoc reads ${shown} in\n${read}`);
    assert.doesNotMatch(read, /HYPERLINK|Trailing/);
  });
});

describe('Markdown files', () => {
  test('a rule, a line with a colon, prose and another rule are text, not front matter: shown, and written back so that pandoc reads the same', async () => {
    const path = join(folder, 'intro.md');
    writeFileSync(path, '---\nAuthor: Jane\nThis is the introduction.\n---\n\nBody text.\n');
    // pandoc reads no settings there either: it refuses them as YAML, and without front matter it reads this.
    const withoutFrontMatter = 'gfm-yaml_metadata_block';
    const before = gfmHtml(path, withoutFrontMatter);
    await newDocument();
    await openThroughDialog(driver, path);
    assert.deepEqual(await shownBlocks(), ['', 'Author: Jane This is the introduction.', 'Body text.']);
    await saveUnasked(path);
    assert.equal(gfmHtml(path, withoutFrontMatter), before);
  });

  test('front matter is kept for Markdown; Save As Word names it first, Cancel writes nothing, Save writes the rest', async () => {
    const path = join(folder, 'post.md');
    const source = '---\ntitle: Harbour notes\ntags:\n  - sea\n---\n\n# Harbour notes\n\nBody text.\n';
    writeFileSync(path, source);
    await newDocument();
    await openThroughDialog(driver, path);
    assert.deepEqual(await shownBlocks(), ['Harbour notes', 'Body text.']);
    await saveUnasked(path);
    assert.equal(readFileSync(path, 'utf8'), source);

    const word = join(folder, 'post.docx');
    await pressCtrl(driver, 's', { shift: true });
    await answerFileDialog('Save As', word);
    assert.deepEqual(await waitForDialog(), {
      title: 'Saving as Microsoft Word',
      message: 'Microsoft Word can\'t hold the front matter this document\'s Markdown file starts with (the settings between its "---" lines). post.docx will be saved without it.',
      buttons: ['Cancel', 'Save'],
    });
    await answerDialog('Cancel');
    assert.equal(existsSync(word), false, 'Cancel writes nothing');

    await pressCtrl(driver, 's', { shift: true });
    await answerFileDialog('Save As', word);
    await waitForDialog();
    await answerDialog('Save');
    await driver.wait(async () => (await session()).currentPath === word, 15000, 'the Word file was not written');
    const read = wordText(word);
    assert.match(read, /Harbour notes[\s\S]*Body text\./);
    assert.doesNotMatch(read, /title:|tags:/);
    assert.equal(readFileSync(path, 'utf8'), source, 'the Markdown file is untouched');
  });

  test('bare web and mail addresses stay bare through Save, and read the same in pandoc', async () => {
    const path = join(folder, 'links.md');
    const source = 'See https://example.org/a and www.example.com/b, or mail me@example.org.\n\n- https://example.org/one\n- <https://example.org/two>\n';
    writeFileSync(path, source);
    const before = gfmHtml(path);
    await newDocument();
    await openThroughDialog(driver, path);
    const links = await driver.executeScript("return [...document.querySelectorAll('.editor-host .ProseMirror a')].map((a) => a.getAttribute('href'));");
    assert.deepEqual(links, ['https://example.org/a', 'mailto:me@example.org', 'https://example.org/one', 'https://example.org/two']);
    await saveUnasked(path);
    assert.equal(readFileSync(path, 'utf8'), source);
    assert.equal(gfmHtml(path), before);
  });
});
