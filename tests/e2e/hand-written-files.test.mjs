// Files people write elsewhere, opened through the Open dialog and saved with Ctrl+S as a user does:
// a Markdown file keeps what the editor can hold as it was written, names what it cannot, and Save
// asks before writing over it; its HTML source goes into the counts and, through Save As, into Word
// and plain text; an RTF file says that only its text was read.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { answerPageDialog, findWindows, pressKeyIn, waitForPageDialog } from './harness.mjs';
import { launchWithFolder, sessionOf, openThroughDialog as openThroughDialogIn, pressCtrl as pressCtrlIn, saveAsThroughDialog as saveAsThroughDialogIn } from './user-files.mjs';

let app;
let driver;
let folder;

const run = (script, ...args) => driver.executeScript(script, ...args);
const session = () => sessionOf(driver);
const waitForDialog = () => waitForPageDialog(driver);
const answerDialog = (label) => answerPageDialog(driver, label);

const pressCtrl = (key, options) => pressCtrlIn(driver, key, options);
const openThroughDialog = (path) => openThroughDialogIn(driver, path);

function tool(command, args) {
  const result = spawnSync(command, args, { encoding: 'utf8', timeout: 180000, env: { ...process.env, HOME: app.profile.home } });
  assert.equal(result.status, 0, `${command} ${args.join(' ')}\n${result.stderr}`);
  return result.stdout;
}

const html = (path) => tool('pandoc', ['-f', 'gfm', '-t', 'html', '--wrap=none', path]);

before(async () => {
  ({ app, driver, folder } = await launchWithFolder());
});

after(async () => {
  await app?.close();
});

describe('a Markdown file with front matter, HTML, task boxes and a level-4 heading', () => {
  const CHECKLIST = [
    '---',
    'title: Release checklist',
    'tags: [docs]',
    '---',
    '',
    '<div align="center">',
    '  <img src="logo.svg" width="120" alt="Logo" onerror="document.title = \'ran\'">',
    '</div>',
    '',
    '# Release checklist',
    '',
    '<!-- keep this list short -->',
    '',
    '- [x] Tag the release',
    '- [ ] Write the notes, see [the guide](https://example.org/guide "Release guide")',
    '',
    '#### Details',
    '',
    'Press <kbd>Ctrl</kbd>+<kbd>S</kbd> to save.',
    '',
    '1. First step',
    '',
    '2. Second step',
    '',
  ].join('\n');

  test('opens naming the heading it shows at level 3, with its HTML shown as text; Save asks, Cancel keeps the file, Replace changes only that heading', async () => {
    const path = join(folder, 'checklist.md');
    writeFileSync(path, CHECKLIST);
    const before = html(path);

    await openThroughDialog(path);
    assert.deepEqual(await waitForDialog(), {
      title: 'Content left out',
      message: 'checklist.md opened without some of what it holds:\n\n\u2022 1 heading of level 4 to 6: shown as level 3\n\nThe rest of the document is open.',
      buttons: ['OK'],
    });
    await answerDialog('OK');
    const page = await run(`const page = document.querySelector('.editor-host .ProseMirror');
      return { text: page.innerText, pictures: page.querySelectorAll('img, kbd, div[align]').length, title: document.title };`);
    assert.equal(page.pictures, 0, 'no tag of the HTML reaches the page');
    assert.match(page.title, /^checklist/);
    for (const shown of ['<div align="center">', '<!-- keep this list short -->', '[x] Tag the release', '<kbd>Ctrl</kbd>']) {
      assert.ok(page.text.includes(shown), `the page shows ${shown}`);
    }
    assert.doesNotMatch(page.text, /Release checklist\ntags/, 'the front matter is kept aside');

    await pressCtrl('s');
    assert.deepEqual(await waitForDialog(), {
      title: 'Save over the original?',
      message: 'checklist.md opened without some of what it holds:\n\n\u2022 1 heading of level 4 to 6: shown as level 3\n\nSaving over it would remove these from the file for good.',
      buttons: ['Cancel', 'Replace', 'Save As\u2026'],
    });
    await answerDialog('Cancel');
    assert.equal(readFileSync(path, 'utf8'), CHECKLIST, 'Cancel writes nothing');

    await pressCtrl('s');
    await waitForDialog();
    await answerDialog('Replace');
    await driver.wait(() => readFileSync(path, 'utf8') !== CHECKLIST, 15000, 'Replace did not write the file');
    const written = readFileSync(path, 'utf8');
    assert.ok(written.startsWith('---\ntitle: Release checklist\ntags: [docs]\n---\n\n<div align="center">\n'), written);
    assert.equal(html(path), before.replace(/<h4 (.*)<\/h4>/, '<h3 $1</h3>'), 'everything but the named heading renders as before');
    assert.equal((await session()).leftOut, null);
  });
});

describe('a Markdown file with an HTML block and an inline comment', () => {
  const SOURCE_BLOCK = ['<div align="center">', '  <img src="logo.svg" width="120" alt="Logo">', '</div>'];
  const PARAGRAPH = 'Release notes <!-- draft --> for the harbour.';
  const NOTES = [...SOURCE_BLOCK, '', PARAGRAPH, ''].join('\n');

  const saveAsThroughDialog = (path) => saveAsThroughDialogIn(driver, path);

  test('counts its source as the words it shows, and Save As writes that source into a Word file and a plain-text file', async () => {
    const path = join(folder, 'notes.md');
    writeFileSync(path, NOTES);
    await openThroughDialog(path);
    const shown = NOTES.trim();
    const counts = async () => run("return [...document.querySelectorAll('.status-bar__count')].map((e) => e.textContent);");
    const expected = [shown.split(/\s+/).length, shown.replace(/\s/g, '').length].map(String);
    await driver.wait(async () => (await counts()).join() === expected.join(), 10000, 'the counts miss the source');

    const word = join(folder, 'notes.docx');
    await saveAsThroughDialog(word);
    const xml = tool('unzip', ['-p', word, 'word/document.xml']);
    const decode = (text) => text.replace(/&(lt|gt|quot|apos|amp);/g, (_, name) => ({ lt: '<', gt: '>', quot: '"', apos: "'", amp: '&' })[name]);
    const runs = [...xml.matchAll(/<w:t(?: [^>]*)?>([^<]*)<\/w:t>/g)].map(([, text]) => decode(text));
    for (const source of ['<div align="center">', '<!-- draft -->']) assert.ok(runs.includes(source), `the Word file holds ${source} in a run of its own: ${runs}`);
    assert.match(xml, /w:ascii="Courier New"/, 'the source is in the code font');
    const read = tool('pandoc', ['-f', 'docx', '-t', 'plain', '--wrap=none', word]);
    for (const line of [...SOURCE_BLOCK.map((text) => text.trim()), PARAGRAPH]) assert.ok(read.includes(line), `pandoc reads ${line} in\n${read}`);

    const text = join(folder, 'notes.txt');
    await saveAsThroughDialog(text);
    assert.equal(readFileSync(text, 'utf8'), NOTES);
    assert.equal(readFileSync(path, 'utf8'), NOTES, 'the Markdown file is untouched');
  });
});

describe('an RTF file written by LibreOffice', () => {
  test('opens saying that only its text was read, its hidden text hidden and its footnote after the text; Save goes to Save As', async () => {
    const source = join(folder, 'minutes.fodt');
    writeFileSync(
      source,
      `<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:automatic-styles>
  <style:style style:name="Hidden" style:family="text"><style:text-properties text:display="none"/></style:style>
 </office:automatic-styles>
 <office:body><office:text>
  <text:p>The board met<text:span text:style-name="Hidden"> behind closed doors</text:span><text:note text:id="n1" text:note-class="footnote"><text:note-citation>1</text:note-citation><text:note-body><text:p>On the first Tuesday.</text:p></text:note-body></text:note> and agreed.</text:p>
 </office:text></office:body>
</office:document>`,
    );
    tool('soffice', [`-env:UserInstallation=file://${join(app.profile.home, 'office-profile')}`, '--headless', '--convert-to', 'rtf', '--outdir', folder, source]);
    const path = join(folder, 'minutes.rtf');
    const rtf = readFileSync(path);

    await openThroughDialog(path);
    assert.deepEqual(await waitForDialog(), {
      title: 'Content left out',
      message: [
        'minutes.rtf opened without some of what it holds:',
        '',
        '\u2022 its formatting, pictures and tables: only its text was read',
        '\u2022 1 footnote as notes: the text is moved to the end',
        '\u2022 1 passage of hidden text',
        '',
        'The rest of the document is open.',
      ].join('\n'),
      buttons: ['OK'],
    });
    await answerDialog('OK');
    const paragraphs = await run("return [...document.querySelectorAll('.editor-host .ProseMirror p')].map((p) => p.textContent);");
    assert.deepEqual(paragraphs, ['The board met[1] and agreed.', '[1] On the first Tuesday.']);

    await pressCtrl('s');
    const [chooser] = await findWindows('^Save As$');
    assert.ok(chooser, 'Save opens the Save As dialog');
    pressKeyIn(chooser, 'Escape');
    await driver.wait(async () => (await findWindows('^Save As$', 0)).length === 0, 10000, 'the chooser stays');
    assert.deepEqual(readFileSync(path), rtf, 'the RTF file is untouched');
    assert.equal((await session()).currentPath, path);
  });
});
