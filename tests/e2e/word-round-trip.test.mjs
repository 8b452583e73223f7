// Word files opened through the Open dialog and written over with Ctrl+S keep what the window showed:
// alignment of headings, header cells and pictures, a picture's title, tabs, runs of spaces, spaces at
// either end and empty paragraphs; LibreOffice and this program read the saved file back alike. What
// the window cannot show, tracked paragraph marks and form controls, is named at the open and by Save.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Key } from 'selenium-webdriver';
import { answerFileDialog, answerPageDialog, findWindows, launchApp, pressKeyIn, shownPageDialog, waitForPageDialog } from './harness.mjs';
import { pictureXml, wordFile, wordParagraphXml as paragraph, wordRunXml as wordRun } from '../fixtures/word-packages.mjs';
import { sharedCorpus } from '../fixtures/shared-corpora.mjs';

const PICTURES = resolve(dirname(fileURLToPath(import.meta.url)), '../../src/file/fixtures');
/** Any Word file loses this when written over: Save's question names it, and nothing else, for a file that lost nothing at open. */
const WORD_LAYOUT_LINE = "• Word's page setup, styles and the formatting Folira does not hold (such as colours, spacing and indents)";

let app;
let driver;
let folder;

const run = (script, ...args) => driver.executeScript(script, ...args);
const session = () => run('return window.__foliraApp.session();');

function tool(command, args) {
  const result = spawnSync(command, args, { encoding: 'utf8', timeout: 120000, env: { ...process.env, HOME: app.profile.home }, maxBuffer: 1 << 26 });
  assert.equal(result.status, 0, `${command} ${args.join(' ')}\n${result.stderr}`);
  return result.stdout;
}

/** What LibreOffice makes of a Word file: `kind` is "txt" (its lines) or "html". */
function officeReading(path, kind) {
  const out = join(folder, `office-${kind}`);
  mkdirSync(out, { recursive: true });
  const filter = kind === 'txt' ? 'txt:Text (encoded):UTF8' : 'html';
  tool('soffice', [`-env:UserInstallation=file://${join(app.profile.home, 'office-profile')}`, '--headless', '--convert-to', filter, '--outdir', out, path]);
  const name = path.slice(path.lastIndexOf('/') + 1).replace(/\.docx$/, `.${kind}`);
  return readFileSync(join(out, name), 'utf8').replace(/^\uFEFF/, '');
}

const unzipped = (path, part) => tool('unzip', ['-p', path, part]);

/** Opens a file as a user does: Ctrl+O in the window, the path typed into the Open dialog. */
async function openThroughDialog(path) {
  const [main] = await findWindows('QIRO Folira$', 15000);
  pressKeyIn(main, 'ctrl+o');
  await answerFileDialog('Open', path);
  await driver.wait(async () => (await session()).currentPath === path, 30000, `${path} did not open`);
}

/** Ctrl+S in the page, as a user presses it; answers Save's question with Replace and waits for the file to change. */
async function saveOver(path, expectedLines) {
  const before = readFileSync(path);
  await driver.actions().keyDown(Key.CONTROL).sendKeys('s').keyUp(Key.CONTROL).perform();
  const name = path.slice(path.lastIndexOf('/') + 1);
  assert.deepEqual(await waitForPageDialog(driver), {
    title: 'Save over the original?',
    message: [`${name} opened without some of what it holds:`, '', ...expectedLines, WORD_LAYOUT_LINE, '', 'Saving over it would remove these from the file for good.'].join('\n'),
    buttons: ['Cancel', 'Replace', 'Save As…'],
  });
  await answerPageDialog(driver, 'Replace');
  await driver.wait(async () => !readFileSync(path).equals(before) && (await session()).leftOut === null, 30000, 'Replace did not write the file');
}

/** The blocks of the open document: type, alignment, text, and for tables each cell's alignment and text. */
const shownBlocks = () =>
  run(`const text = (node) => node.text ?? (node.content ?? []).map(text).join('');
    const images = (node) => node.type === 'image' ? [node.attrs.title ?? null] : (node.content ?? []).flatMap(images);
    return window.__foliraEditor.getJSON().content.map((block) => block.type === 'table'
      ? ['table', block.content.map((row) => row.content.map((cell) => [cell.type, cell.content[0].attrs.textAlign, text(cell)]))]
      : [block.type, block.attrs?.textAlign ?? null, text(block), images(block)]);`);

before(async () => {
  app = await launchApp();
  driver = app.driver;
  await driver.manage().setTimeouts({ script: 60000 });
  folder = join(app.profile.home, 'Documents');
  mkdirSync(folder);
});

after(async () => {
  await app?.close();
});

const CENTRED = '<w:jc w:val="center"/>';
const TAB = '<w:r><w:tab/></w:r>';
const DROP_CAP = '<w:framePr w:dropCap="drop" w:lines="3" w:wrap="around" w:vAnchor="text" w:hAnchor="text"/>';
const cellXml = (text, properties = '') => `<w:tc><w:tcPr><w:tcW w:w="4000" w:type="dxa"/></w:tcPr>${paragraph(wordRun(text), properties)}</w:tc>`;
/** 6.6 cm by 4.4 cm, in EMU. */
const PICTURE_EXTENT = { cx: 2376000, cy: 1584000 };

/** A report as Word writes one: a centred title, a drop cap, tabs and spaces, empty lines, a table with centred header cells, a centred picture with a title. */
const REPORT_BODY =
  paragraph(wordRun('Quarterly report'), `<w:pStyle w:val="Heading1"/>${CENTRED}`) +
  paragraph(wordRun('D'), DROP_CAP) +
  paragraph(wordRun('rop cap.')) +
  paragraph(wordRun('Some text separated') + TAB + wordRun('by a tab.')) +
  paragraph(TAB + wordRun('Tab-indented text.')) +
  paragraph(wordRun('Twelve spaces between quotes: "            ".')) +
  paragraph('') +
  paragraph(wordRun('Ends with spaces   ')) +
  paragraph('') +
  paragraph('') +
  '<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid><w:gridCol w:w="4000"/><w:gridCol w:w="4000"/></w:tblGrid>' +
  `<w:tr><w:trPr><w:tblHeader/></w:trPr>${cellXml('Region', CENTRED)}${cellXml('Sales', CENTRED)}</w:tr>` +
  `<w:tr>${cellXml('North')}${cellXml('1,200', '<w:jc w:val="right"/>')}</w:tr></w:tbl>` +
  pictureXml('rId9', 'Harbour at dawn', PICTURE_EXTENT, { title: 'Harbour', properties: CENTRED }) +
  paragraph(wordRun('The end.'), CENTRED);

const REPORT_SHOWN = [
  ['heading', 'center', 'Quarterly report', []],
  ['paragraph', null, 'Drop cap.', []],
  ['paragraph', null, 'Some text separated\tby a tab.', []],
  ['paragraph', null, '\tTab-indented text.', []],
  ['paragraph', null, 'Twelve spaces between quotes: "            ".', []],
  ['paragraph', null, '', []],
  ['paragraph', null, 'Ends with spaces   ', []],
  ['paragraph', null, '', []],
  ['paragraph', null, '', []],
  [
    'table',
    [
      [['tableHeader', 'center', 'Region'], ['tableHeader', 'center', 'Sales']],
      [['tableCell', null, 'North'], ['tableCell', 'right', '1,200']],
    ],
  ],
  ['paragraph', 'center', '', ['Harbour']],
  ['paragraph', 'center', 'The end.', []],
];

describe('a Word report opened, written over and read back', () => {
  test('opens showing its alignment, tabs, spaces, empty lines, picture title and the drop cap joined to its word', async () => {
    const path = join(folder, 'report.docx');
    writeFileSync(path, wordFile({ body: REPORT_BODY, media: [{ id: 'rId9', name: 'harbour.png', type: 'image/png', bytes: readFileSync(join(PICTURES, 'picture.png')) }] }));
    await openThroughDialog(path);
    assert.equal(await shownPageDialog(driver), null, 'nothing is named at open');
    assert.deepEqual(await shownBlocks(), REPORT_SHOWN);
  });

  test('Save writes them all back; LibreOffice reads the tabs, spaces, empty lines and alignment; this program reads the same document again', async () => {
    const path = join(folder, 'report.docx');
    assert.equal((await session()).currentPath, path, 'the report is open');
    await saveOver(path, []);

    const written = unzipped(path, 'word/document.xml');
    assert.match(written, /<wp:docPr [^>]*descr="Harbour at dawn"[^>]*title="Harbour"/);
    assert.equal((written.match(/<w:tab\/>/g) ?? []).length, 2);
    assert.equal((written.match(/<w:jc w:val="center"\/>/g) ?? []).length, 5, 'the heading, two header cells, the picture and the last line');
    assert.equal((written.match(/<w:jc w:val="right"\/>/g) ?? []).length, 1, 'the body cell');

    const lines = officeReading(path, 'txt').split(/\r?\n/);
    const body = lines.slice(0, lines.indexOf('Region'));
    assert.deepEqual(body, [
      'Quarterly report',
      'Drop cap.',
      'Some text separated\tby a tab.',
      '\tTab-indented text.',
      'Twelve spaces between quotes: "            ".',
      '',
      'Ends with spaces   ',
      '',
      '',
    ]);
    const html = officeReading(path, 'html');
    const centred = (text) => new RegExp(`<(p|h1|td|th)\\b[^>]*(align="center"|text-align: center)[^>]*>(?:(?!</\\1>)[\\s\\S])*${text}`).test(html);
    for (const text of ['Quarterly report', 'Region', 'Sales', 'end\\.', '<img']) assert.ok(centred(text), `LibreOffice shows ${text} centred`);

    await openThroughDialog(join(folder, 'report.docx'));
    // The header cells come back bold, as they were written: text and alignment are as before.
    assert.deepEqual(await shownBlocks(), REPORT_SHOWN);
  });
});

describe('what a Word file holds that the window cannot show is named at the open and by Save', () => {
  const cases = [
    {
      name: 'split.docx',
      // One paragraph split by an inserted paragraph mark, two joined by a deleted one, as Word tracks them.
      body:
        paragraph(wordRun('split'), '<w:rPr><w:ins w:id="1" w:author="Ann" w:date="2024-05-01T10:00:00Z"/></w:rPr>') +
        paragraph(wordRun('Paragraph.')) +
        paragraph(wordRun('joined '), '<w:rPr><w:del w:id="2" w:author="Ann" w:date="2024-05-01T10:00:00Z"/></w:rPr>') +
        paragraph(wordRun('here.')),
      lines: ['• 1 tracked insertion: kept in the text, as if accepted', '• 1 tracked deletion: taken out of the text, as if accepted'],
      text: 'split\n\nParagraph.\n\njoined here.',
    },
    {
      name: 'form.docx',
      body:
        paragraph(
          '<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val="Agree"/><w:enabled/><w:checkBox><w:sizeAuto/><w:default w:val="0"/></w:checkBox></w:ffData></w:fldChar></w:r>' +
            '<w:r><w:instrText xml:space="preserve"> FORMCHECKBOX </w:instrText></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>' +
            wordRun(' I agree'),
        ) +
        paragraph(
          wordRun('Colour: ') +
            '<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val="Colour"/><w:enabled/><w:ddList><w:listEntry w:val="Red"/><w:listEntry w:val="Blue"/></w:ddList></w:ffData></w:fldChar></w:r>' +
            '<w:r><w:instrText xml:space="preserve"> FORMDROPDOWN </w:instrText></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>',
        ) +
        paragraph(
          '<w:r><w:object w:dxaOrig="225" w:dyaOrig="225"><v:shape id="_x0000_i1025" style="width:108pt;height:18pt"><v:imagedata r:id="rId7" o:title=""/></v:shape>' +
            '<w:control r:id="rId8" w:name="CheckBox1" w:shapeid="_x0000_i1025"/></w:object></w:r>',
        ),
      // The ActiveX control's picture: a Windows metafile, which the window cannot draw.
      media: [{ id: 'rId7', name: 'image1.wmf', type: 'image/x-wmf', bytes: Buffer.from([0xd7, 0xcd, 0xc6, 0x9a, 0, 0, 0, 0]) }],
      lines: ['• 3 form controls (check boxes, drop-down lists and other fields to fill in)'],
      // The control's own paragraph stays, empty.
      text: ' I agree\n\nColour: \n\n',
    },
  ];
  for (const { name, body, media, lines, text } of cases) {
    test(name, async () => {
      const path = join(folder, name);
      writeFileSync(path, wordFile({ body, media }));
      await openThroughDialog(path);
      assert.deepEqual(await waitForPageDialog(driver), {
        title: 'Content left out',
        message: [`${name} opened without some of what it holds:`, '', ...lines, '', 'The rest of the document is open.'].join('\n'),
        buttons: ['OK'],
      });
      await answerPageDialog(driver, 'OK');
      assert.equal(await run('return window.__foliraEditor.getText();'), text);
      await saveOver(path, lines);
    });
  }
});

describe('values of a Word file stay the file’s values', () => {
  test('alignments named after the script engine’s own members add no text, and Save writes none', async () => {
    const path = join(folder, 'names.docx');
    const body = ['constructor', '__proto__', 'toString'].map((value) => paragraph(wordRun(value === 'toString' ? 'Last' : 'Text'), `<w:jc w:val="${value}"/>`)).join('');
    writeFileSync(path, wordFile({ body }));
    await openThroughDialog(path);
    assert.equal(await shownPageDialog(driver), null);
    assert.equal(await run('return window.__foliraEditor.getText();'), 'Text\n\nText\n\nLast');
    await saveOver(path, []);
    const written = unzipped(path, 'word/document.xml');
    assert.doesNotMatch(written, /function|native code|object Object/);
    assert.match(officeReading(path, 'txt'), /^Text\r?\nText\r?\nLast/);
  });
});

test('a real file of tabs, written by Word, keeps them through Save, as LibreOffice reads it before and after', async () => {
  const path = join(folder, 'tabs.docx');
  copyFileSync(join(sharedCorpus('docx'), 'pandoc/tabs.docx'), path);
  const before = officeReading(path, 'txt');
  await openThroughDialog(path);
  assert.equal(await shownPageDialog(driver), null);
  assert.equal(await run('return window.__foliraEditor.getText();'), 'Some text separated\tby a tab.\n\n\tTab-indented text.');
  await saveOver(path, []);
  assert.equal(officeReading(path, 'txt'), before);
});
