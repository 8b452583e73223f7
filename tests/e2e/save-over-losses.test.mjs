// Real Word files written by others, and small ones made here, open with one notice of what they lost;
// Save then never writes over a Word file, or over one in a format the program cannot write, without
// the user choosing it.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Key } from 'selenium-webdriver';
import { answerFileDialog, answerPageDialog, findWindows, launchApp, shownPageDialog, waitForPageDialog } from './harness.mjs';
import { pictureXml, wordFile, wordParagraphXml, wordRunXml } from '../fixtures/word-packages.mjs';
import { sharedCorpus } from '../fixtures/shared-corpora.mjs';

const PICTURES = resolve(dirname(fileURLToPath(import.meta.url)), '../../src/file/fixtures');
const CORPUS = sharedCorpus('docx');

let app;
let driver;
let folder;

const run = (script, ...args) => driver.executeScript(script, ...args);
const session = () => run('return window.__foliraApp.session();');
const shownDialog = () => shownPageDialog(driver);
const waitForDialog = () => waitForPageDialog(driver);
const answerDialog = (label) => answerPageDialog(driver, label);

/** A file of the corpus, copied where the program may write: the corpus itself is never written. */
function copyOf(name, as = name.slice(name.lastIndexOf('/') + 1)) {
  const path = join(folder, as);
  copyFileSync(join(CORPUS, name), path);
  return path;
}

/** Starts Open Recent's flow on a path, as the menu does, and waits for the document to be open. */
async function openPath(path) {
  await run('window.__foliraApp.flows.handleOpenPath(arguments[0]);', path);
  await driver.wait(async () => (await session()).currentPath === path, 30000, `${path} did not open`);
}

/** Ctrl+S in the page, as a user presses it. */
async function pressSave() {
  await driver.actions().keyDown(Key.CONTROL).sendKeys('s').keyUp(Key.CONTROL).perform();
}

function pandocText(path) {
  const result = spawnSync('pandoc', ['-f', 'docx', '-t', 'plain', '--wrap=none', path], { encoding: 'utf8', timeout: 120000 });
  assert.equal(result.status, 0, result.stderr);
  return result.stdout;
}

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

describe('a Word file written elsewhere opens with one notice naming what it lost', () => {
  const cases = [
    ['python-docx/hdr-header-footer.docx', ['• 2 headers and footers'], /section with header/, 0],
    ['mammoth/comments.docx', ['• 2 comments'], /Ouch/, 0],
    ['mammoth/footnotes.docx', ['• 2 footnotes as notes: the text is moved to the end'], /tachyon/, 0],
    ['mammoth/text-box.docx', ['• 1 text box: the text is kept, not the box'], /Datum plane/, 0],
    // Its pictures all show; only its header's is lost.
    ['python-docx/having-images.docx', ['• 1 header or footer'], null, 5],
    // A chart, a diagram and a picture linked to a file on its author's disk.
    ['python-docx/shp-inline-shape-access.docx', ['• 2 charts and embedded objects', "• 1 picture that can't be shown"], null, 2],
  ];
  for (const [name, lines, text, pictures] of cases) {
    test(name, async () => {
      const path = copyOf(name);
      await run('window.__foliraApp.flows.handleOpenPath(arguments[0]);', path);
      const dialog = await waitForDialog();
      const fileName = name.slice(name.lastIndexOf('/') + 1);
      assert.deepEqual(dialog, {
        title: 'Content left out',
        message: [`${fileName} opened without some of what it holds:`, '', ...lines, '', 'The rest of the document is open.'].join('\n'),
        buttons: ['OK'],
      });
      await answerDialog('OK');
      assert.equal((await session()).currentPath, path);
      if (text) assert.match(await run('return window.__foliraEditor.getText();'), text);
      const images = await run(`const json = JSON.stringify(window.__foliraEditor.getJSON());
        return (json.match(/"type":"image"/g) ?? []).length;`);
      assert.equal(images, pictures, 'no picture left as a broken box');
    });
  }
});

describe('Save over a file that lost content on opening', () => {
  test('asks, naming the losses; Cancel leaves the file byte for byte; Replace writes it; the next Save asks no more', async () => {
    const path = copyOf('mammoth/comments.docx', 'review.docx');
    const original = readFileSync(path);
    await run('window.__foliraApp.flows.handleOpenPath(arguments[0]);', path);
    await waitForDialog();
    await answerDialog('OK');
    assert.equal((await session()).currentPath, path);

    await pressSave();
    assert.deepEqual(await waitForDialog(), {
      title: 'Save over the original?',
      message: `review.docx opened without some of what it holds:\n\n• 2 comments\n${WORD_LAYOUT_LINE}\n\nSaving over it would remove these from the file for good.`,
      buttons: ['Cancel', 'Replace', 'Save As…'],
    });
    await answerDialog('Cancel');
    assert.deepEqual(readFileSync(path), original, 'Cancel writes nothing');

    await pressSave();
    await waitForDialog();
    await answerDialog('Replace');
    // The file changes when the host writes it; the session learns of it when the write answers.
    await driver.wait(async () => !readFileSync(path).equals(original) && (await session()).leftOut === null, 15000, 'Replace did not write the file');
    assert.match(pandocText(path), /Ouch/);
    assert.doesNotMatch(spawnSync('unzip', ['-l', path], { encoding: 'utf8' }).stdout, /comments\.xml/);

    const replaced = readFileSync(path);
    await run("window.__foliraEditor.raw.commands.insertContentAt(1, 'More ');");
    await pressSave();
    await driver.wait(async () => !readFileSync(path).equals(replaced), 15000, 'the second Save did not write');
    assert.equal(await shownDialog(), null, 'the second Save asks nothing');
    assert.match(pandocText(path), /More Ouch/);
  });

  test('Save As… from the question proposes the Word format: a name typed without extension becomes a .docx beside the untouched original', async () => {
    const path = copyOf('python-docx/hdr-header-footer.docx', 'minutes.docx');
    const original = readFileSync(path);
    await openPath(path);
    await waitForDialog();
    await answerDialog('OK');

    await pressSave();
    await waitForDialog();
    await answerDialog('Save As…');
    await answerFileDialog('Save As', join(folder, 'minutes-copy'));
    const copy = join(folder, 'minutes-copy.docx');
    await driver.wait(async () => (await session()).currentPath === copy, 15000, 'Save As did not adopt the copy');
    assert.match(pandocText(copy), /section with header/);
    assert.deepEqual(readFileSync(path), original);
    assert.equal(existsSync(join(folder, 'minutes-copy')), false);
  });
});

/** Any Word file loses this when written over: named by Save's question, never by the open. */
const WORD_LAYOUT_LINE = "• Word's page setup, styles and the formatting Folira does not hold (such as colours, spacing and indents)";

const wordRun = wordRunXml;
const wordParagraph = wordParagraphXml;
const listItem = (numId, text) => wordParagraph(wordRun(text), `<w:numPr><w:ilvl w:val="0"/><w:numId w:val="${numId}"/></w:numPr>`);
const listDefinition = (id, format, start) =>
  `<w:abstractNum w:abstractNumId="${id}"><w:lvl w:ilvl="0"><w:start w:val="${start}"/><w:numFmt w:val="${format}"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum>` +
  `<w:num w:numId="${id}"><w:abstractNumId w:val="${id}"/></w:num>`;
const LETTER_PAGE = '<w:sectPr><w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440"/></w:sectPr>';
/** 6.6 cm by 4.4 cm, in EMU. */
const PICTURE_EXTENT = { cx: 2376000, cy: 1584000 };

/** Word files made here, each holding one kind of thing an open must name, or (no lines) nothing it names. */
const WORD_CASES = [
  {
    name: 'tracked.docx',
    body:
      wordParagraph(
        wordRun('Kept ') +
          `<w:ins w:id="1" w:author="Ann" w:date="2024-05-01T10:00:00Z">${wordRun('added')}</w:ins>` +
          '<w:del w:id="2" w:author="Ann" w:date="2024-05-01T10:00:00Z"><w:r><w:delText>gone</w:delText></w:r></w:del>',
      ) + LETTER_PAGE,
    lines: ['• 1 tracked insertion: kept in the text, as if accepted', '• 1 tracked deletion: taken out of the text, as if accepted'],
    text: 'Kept added',
  },
  {
    name: 'lists.docx',
    body: listItem(1, 'alpha') + listItem(1, 'beta') + wordParagraph(wordRun('Between')) + listItem(2, 'fifth') + listItem(2, 'sixth'),
    numbering: listDefinition(1, 'lowerLetter', 1) + listDefinition(2, 'decimal', 5),
    lines: ['• 1 list numbered with letters, roman numerals or other signs: shown as 1, 2, 3', '• 1 list numbered from another start, restarted or continued: shown counting from 1'],
    text: 'fifth',
  },
  {
    name: 'sheet.docx',
    body:
      wordParagraph(wordRun('Figures')) +
      '<w:p><w:r><w:object><v:shape id="s1" style="width:120pt;height:60pt"><v:imagedata r:id="rId7" o:title=""/></v:shape>' +
      '<o:OLEObject Type="Embed" ProgID="Excel.Sheet.12" ShapeID="s1" r:id="rId8"/></w:object></w:r></w:p>',
    // An embedded sheet and its preview, a metafile the window cannot draw: one object, not also a picture.
    media: [{ id: 'rId7', name: 'image1.emf', type: 'image/x-emf', bytes: Buffer.from([1, 0, 0, 0, 108, 0, 0, 0, 0x20, 0x45, 0x4d, 0x46]) }],
    lines: ['• 1 chart or embedded object'],
    text: 'Figures',
  },
  {
    name: 'shaded.docx',
    // A shape's fill and lock and a table row's properties hold no words: nothing of the text is missing.
    body:
      '<w:p><w:r><w:pict><v:rect style="width:10pt;height:10pt"><v:fill color2="black"/><o:lock v:ext="edit" aspectratio="t"/></v:rect></w:pict><w:t>Shaded</w:t></w:r></w:p>' +
      '<w:tbl><w:tr><w:tblPrEx><w:tblBorders><w:top w:val="single"/></w:tblBorders></w:tblPrEx><w:tc><w:p><w:r><w:t>Cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>',
    lines: [],
    text: 'Cell',
  },
  {
    name: 'letter.docx',
    // A Letter page, a signature set right in its own font, a page break, a picture with alt text and a photograph declared image/jpg.
    body:
      wordParagraph(wordRun('Dear reader,')) +
      wordParagraph(wordRun('Signed, Ann', '<w:rFonts w:ascii="Georgia" w:hAnsi="Georgia"/><w:sz w:val="28"/>') + '<w:r><w:br w:type="page"/></w:r>', '<w:jc w:val="right"/>') +
      pictureXml('rId9', 'Harbour at dawn', PICTURE_EXTENT) +
      pictureXml('rId10', 'Photograph', { cx: 457200, cy: 304800 }) +
      LETTER_PAGE,
    media: [
      { id: 'rId9', name: 'harbour.png', type: 'image/png', bytes: readFileSync(join(PICTURES, 'picture.png')) },
      { id: 'rId10', name: 'photo.jpg', type: 'image/jpg', bytes: readFileSync(join(PICTURES, 'picture.jpg')) },
    ],
    lines: [],
    text: 'Signed, Ann',
  },
];

/** Writes a Word case where the program may write over it. */
function writeWordCase({ name, body, media, numbering }) {
  const path = join(folder, name);
  writeFileSync(path, wordFile({ body, media, numbering }));
  return path;
}

/** Starts Open Recent's flow on a path; answers once the open has shown a dialog or ended without one. */
async function openUntilSettled(path) {
  await run('window.__wordCaseOpen = window.__foliraApp.flows.handleOpenPath(arguments[0]).then(() => true);', path);
  await driver.wait(
    async () => (await shownDialog()) !== null || (await run('return Promise.race([window.__wordCaseOpen, new Promise((done) => setTimeout(() => done(false), 50))]);')),
    30000,
    `${path} did not open`,
  );
  assert.equal((await session()).currentPath, path);
}

/** Has letter.docx open, as its Word case writes it, unless it is open already, as the tests before leave it. */
async function openLetter() {
  const path = join(folder, 'letter.docx');
  if ((await session()).currentPath !== path) {
    writeWordCase(WORD_CASES.find((wordCase) => wordCase.name === 'letter.docx'));
    await openUntilSettled(path);
  }
  return path;
}

const unzipped = (path, part) => spawnSync('unzip', ['-p', path, part], { encoding: 'utf8', maxBuffer: 1 << 26 }).stdout;

describe('a Word file made here names what it lost at open; Save asks, naming that and what any Word file loses; Cancel writes nothing', () => {
  for (const wordCase of WORD_CASES) {
    test(`${wordCase.name}: ${wordCase.lines.length > 0 ? wordCase.lines.join(' ') : 'nothing named at open'}`, async () => {
      const path = writeWordCase(wordCase);
      const original = readFileSync(path);
      await openUntilSettled(path);
      if (wordCase.lines.length > 0) {
        assert.deepEqual(await shownDialog(), {
          title: 'Content left out',
          message: [`${wordCase.name} opened without some of what it holds:`, '', ...wordCase.lines, '', 'The rest of the document is open.'].join('\n'),
          buttons: ['OK'],
        });
        await answerDialog('OK');
      } else {
        assert.equal(await shownDialog(), null, 'nothing is named at open');
      }
      assert.match(await run('return window.__foliraEditor.getText();'), new RegExp(wordCase.text));

      await pressSave();
      assert.deepEqual(await waitForDialog(), {
        title: 'Save over the original?',
        message: [`${wordCase.name} opened without some of what it holds:`, '', ...wordCase.lines, WORD_LAYOUT_LINE, '', 'Saving over it would remove these from the file for good.'].join('\n'),
        buttons: ['Cancel', 'Replace', 'Save As…'],
      });
      await answerDialog('Cancel');
      assert.deepEqual(readFileSync(path), original, 'Cancel leaves the file byte for byte');
    });
  }

  test('letter.docx shows its alignment, font, page break and both pictures, the one declared image/jpg drawn from its bytes', async () => {
    await openLetter();
    await driver.wait(() => run("return [...document.querySelectorAll('.ProseMirror img[data-drag-handle]')].every((img) => img.complete);"), 15000, 'the pictures did not load');
    const shown = await run(`const tree = window.__foliraEditor.getJSON();
      const signed = tree.content.find((block) => JSON.stringify(block).includes('Signed'));
      const images = [...document.querySelectorAll('.ProseMirror img[data-drag-handle]')];
      return {
        align: signed.attrs.textAlign,
        font: signed.content[0].marks[0].attrs,
        pageBreaks: tree.content.filter((block) => block.type === 'pageBreak').length,
        pictures: images.map((img) => [img.getAttribute('alt'), img.src.slice(0, 15), img.complete && img.naturalWidth > 0]),
      };`);
    assert.deepEqual(
      { ...shown, font: { ...shown.font, fontFamily: shown.font.fontFamily.replace(/["']/g, '') } },
      {
        align: 'right',
        font: { fontFamily: 'Georgia', fontSize: '14pt' },
        pageBreaks: 1,
        pictures: [
          ['Harbour at dawn', 'data:image/png;', true],
          ['Photograph', 'data:image/jpeg', true],
        ],
      },
    );
  });

  test("letter.docx written over keeps the picture's width and alt text, its alignment and page break, and the next Save asks no more", async () => {
    const path = await openLetter();
    const original = readFileSync(path);
    await pressSave();
    await waitForDialog();
    await answerDialog('Replace');
    await driver.wait(async () => !readFileSync(path).equals(original) && (await session()).leftOut === null, 15000, 'Replace did not write the file');

    const written = unzipped(path, 'word/document.xml');
    const [extent] = [...written.matchAll(/<wp:extent cx="(\d+)" cy="(\d+)"/g)].map((match) => match.slice(1).map(Number));
    assert.ok(Math.abs(extent[0] - PICTURE_EXTENT.cx) < PICTURE_EXTENT.cx / 1000, `width ${extent[0]} EMU`);
    assert.ok(Math.abs(extent[1] - PICTURE_EXTENT.cy) < PICTURE_EXTENT.cy / 1000, `height ${extent[1]} EMU`);
    assert.match(written, /<wp:docPr [^>]*descr="Harbour at dawn"/);
    assert.match(written, /<w:jc w:val="right"\/>/);
    assert.match(written, /<w:br w:type="page"\/>/);
    assert.match(pandocText(path), /Signed, Ann/);

    const replaced = readFileSync(path);
    await run("window.__foliraEditor.raw.commands.insertContentAt(1, 'Hello. ');");
    await pressSave();
    await driver.wait(async () => !readFileSync(path).equals(replaced), 15000, 'the second Save did not write');
    assert.equal(await shownDialog(), null, 'the second Save asks nothing');
  });
});

test('a document opened from RTF goes to Save As on Save, and a name without extension is saved in the own format', async () => {
  const path = join(folder, 'letter.rtf');
  const rtf = '{\\rtf1\\ansi Dear reader,\\par thanks.}';
  writeFileSync(path, rtf);
  await openPath(path);
  assert.deepEqual(await waitForDialog(), {
    title: 'Content left out',
    message: 'letter.rtf opened without some of what it holds:\n\n\u2022 its formatting, pictures and tables: only its text was read\n\nThe rest of the document is open.',
    buttons: ['OK'],
  });
  await answerDialog('OK');

  await pressSave();
  assert.equal((await findWindows('^Save As$')).length, 1, 'Save opens the Save As dialog');
  await answerFileDialog('Save As', join(folder, 'letter-kept'));
  const saved = join(folder, 'letter-kept.folira');
  await driver.wait(async () => (await session()).currentPath === saved, 15000, 'Save As did not write the document');
  assert.match(JSON.stringify(JSON.parse(readFileSync(saved, 'utf8')).doc), /Dear reader/);
  assert.equal(readFileSync(path, 'utf8'), rtf, 'the RTF file is untouched');
  assert.equal((await session()).error, null);
});
