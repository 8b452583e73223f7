// The editor in the real browser view: typing, input rules, key bindings, layout-dependent
// image wrap and the find bar.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { By, Key, until } from 'selenium-webdriver';
import { launchApp, waitForTypingPause } from './harness.mjs';

let app;
let driver;

before(async () => {
  app = await launchApp();
  driver = app.driver;
});

after(async () => {
  await app?.close();
});

const run = (script, ...args) => driver.executeScript(script, ...args);
const editorText = () => run('return window.__foliraEditor.getText();');
const topTypes = () => run('return window.__foliraEditor.getJSON().content.map((n) => n.type);');

async function page() {
  return driver.findElement(By.css('.editor-host .ProseMirror'));
}

async function typeIntoPage(...keys) {
  const element = await page();
  await element.click();
  await driver.actions().sendKeys(...keys).perform();
}

async function pressCtrl(key) {
  await driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL).perform();
}

beforeEach(async () => {
  await run(`
    document.querySelector('.find-replace')?.querySelector('.find-replace__close')?.click();
    window.__foliraEditor.setContentAtomic('');`);
});

describe('typing', () => {
  test('the empty page shows the placeholder and is a white 816 px sheet', async () => {
    const look = await run(`
      const page = document.querySelector('.editor-host .ProseMirror');
      const first = page.querySelector('p');
      return {
        placeholder: getComputedStyle(first, '::before').content,
        width: page.getBoundingClientRect().width,
        background: getComputedStyle(page).backgroundColor,
      };`);
    assert.equal(look.placeholder, '"Start writing your document\u2026"');
    assert.equal(look.width, 816);
    assert.equal(look.background, 'rgb(255, 255, 255)');
  });

  test('typed text goes into the document, and two hyphens become an em dash', async () => {
    await typeIntoPage('wait -- what... (c) 1/2 ');
    assert.equal(await editorText(), 'wait \u2014 what\u2026 \u00a9 \u00bd ');
  });

  test('Ctrl+Enter puts a page break where the cursor is, and one undo takes it back', async () => {
    // Edits close together share one undo step; keep them apart.
    await typeIntoPage('abcdef', Key.ARROW_LEFT, Key.ARROW_LEFT, Key.ARROW_LEFT);
    await waitForTypingPause(driver);
    await pressCtrl(Key.ENTER);
    assert.deepEqual(await topTypes(), ['paragraph', 'pageBreak', 'paragraph', 'paragraph']);
    assert.equal(await editorText(), 'abc\n\n\n\n\n\ndef');
    const layout = await run(`
      const element = document.querySelector('.folira-page-break');
      const next = element.nextElementSibling;
      return {
        editable: element.getAttribute('contenteditable'),
        label: getComputedStyle(element, '::before').content,
        gap: next.getBoundingClientRect().top - element.getBoundingClientRect().top,
      };`);
    assert.deepEqual(layout, { editable: 'false', label: '"Page Break"', gap: 888 });
    await waitForTypingPause(driver);
    await driver.actions().sendKeys('x').perform();
    assert.equal(await editorText(), 'abc\n\n\n\nx\n\ndef');
    await pressCtrl('z');
    await pressCtrl('z');
    assert.equal(await editorText(), 'abcdef');
  });

  test('spaces show as typed and loaded: in a row, at a line end, in a paragraph clicked into', async () => {
    await run(`window.__foliraEditor.setContentAtomic({ type: 'doc', content: [
      { type: 'paragraph', content: [{ type: 'text', text: 'a  b' }] },
      { type: 'paragraph', content: [{ type: 'text', text: 'a b' }] },
      { type: 'paragraph', content: [{ type: 'text', text: 'last' }] }] });`);
    const widths = await run(`
      return [...document.querySelectorAll('.editor-host .ProseMirror p')].slice(0, 2).map((p) => {
        const range = document.createRange();
        range.selectNodeContents(p);
        return range.getBoundingClientRect().width;
      });`);
    assert.ok(widths[0] > widths[1], `two spaces are wider than one: ${widths}`);
    const last = await driver.findElement(By.css('.editor-host .ProseMirror p:last-child'));
    await driver.actions().move({ origin: last, x: 200 }).click().perform();
    await driver.actions().sendKeys(' ', ' x  ', 'y ').perform();
    const texts = await run('return window.__foliraEditor.getJSON().content.map((p) => p.content[0].text);');
    assert.deepEqual(texts, ['a  b', 'a b', 'last  x  y ']);
  });

  test('Ctrl+B makes the next typed text bold', async () => {
    await typeIntoPage('plain ');
    await pressCtrl('b');
    await driver.actions().sendKeys('strong').perform();
    const runs = await run('return window.__foliraEditor.getJSON().content[0].content;');
    assert.deepEqual(runs, [
      { type: 'text', text: 'plain ' },
      { type: 'text', marks: [{ type: 'bold' }], text: 'strong' },
    ]);
  });
});

describe('images', () => {
  const pixel = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';

  for (const [align, expected] of [['left', 'tight'], ['right', 'tight-right']]) {
    test(`setImageWrap("tight") on an image at the ${align} of the page stores ${expected}`, async () => {
      const stored = await run(`
        const editor = window.__foliraEditor;
        editor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph', attrs: { textAlign: arguments[1] },
          content: [{ type: 'image', attrs: { src: arguments[0], width: 100, height: 100 } }] }] });
        editor.raw.commands.setNodeSelection(1);
        editor.setImageWrap('tight');
        return editor.getActiveImageAttrs().wrap;`, pixel, align);
      assert.equal(stored, expected);
    });
  }

  test('a click selects an image, which stays selected and outlined while it changes', async () => {
    await run(`window.__foliraEditor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph', content: [
      { type: 'text', text: 'before ' }, { type: 'image', attrs: { src: arguments[0], width: 120, height: 80 } }] }] });`, pixel);
    await driver.findElement(By.css('.ProseMirror img[data-wrap]')).click();
    const state = await run(`
      const editor = window.__foliraEditor;
      const selected = editor.isImageSelected();
      editor.setImageRotation(-90);
      const img = document.querySelector('.ProseMirror img[data-wrap]');
      return { selected, still: editor.isImageSelected(), rotation: editor.getActiveImageAttrs().rotation,
        outline: getComputedStyle(img).outlineStyle, transform: img.style.transform };`);
    assert.deepEqual(state, { selected: true, still: true, rotation: 270, outline: 'solid', transform: 'rotate(270deg)' });
  });

  test('an image is drawn with its data attributes and style pieces in order', async () => {
    const html = await run(`
      const editor = window.__foliraEditor;
      editor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'image',
        attrs: { src: 'x.png', rotation: 90, flip: 'horizontal', borderWidth: 3, cropTop: 0.25, cropLeft: 0.5 } }] }] });
      return editor.getHTML();`);
    assert.equal(html, '<p><img src="x.png" data-wrap="inline" data-rotation="90" data-border-width="3" data-flip="horizontal" ' +
      'data-crop-top="0.25" data-crop-left="0.5" style="transform:rotate(90deg) scaleX(-1);border:3px solid transparent;' +
      'clip-path:inset(25% 0% 0% 50%)" data-drag-handle="true"></p>');
  });

  test('a floated image of 800 px runs past the text column; without a size it keeps to half of it', async () => {
    const widths = await run(`
      const editor = window.__foliraEditor;
      const image = (attrs) => ({ type: 'image', attrs: { src: arguments[0], wrap: 'left', ...attrs } });
      editor.setContentAtomic({ type: 'doc', content: [{ type: 'paragraph', content: [image({ width: 800 })] },
        { type: 'paragraph', content: [image({})] }] });
      const [big, natural] = document.querySelectorAll('.ProseMirror img[data-wrap]');
      natural.style.width = '2000px';
      return [big.getBoundingClientRect().width, natural.getBoundingClientRect().width];`, pixel);
    assert.equal(widths[0], 800);
    assert.ok(widths[1] <= 311, `natural image ${widths[1]} px wide`);
  });
});

describe('find bar', () => {
  /** Opens the bar and answers its query field once that has taken the focus. */
  async function openFindBar() {
    await pressCtrl('f');
    await driver.wait(until.elementLocated(By.css('body > .find-replace')), 5000);
    await driver.wait(() => run('return document.activeElement?.placeholder === "Find";'), 5000);
    return driver.switchTo().activeElement();
  }

  const status = () => run(`return document.querySelector('.find-replace__status')?.textContent ?? null;`);

  test('counts while typing, replaces, and closes on Escape', async () => {
    await typeIntoPage('cat Cat cat concatenate dog');
    const query = await openFindBar();
    assert.equal(await query.getAttribute('placeholder'), 'Find');
    await query.sendKeys('cat');
    assert.equal(await status(), '4 matches');
    await query.sendKeys('x');
    assert.equal(await status(), 'No matches');
    await query.sendKeys(Key.BACK_SPACE, Key.BACK_SPACE, Key.BACK_SPACE, Key.BACK_SPACE, 'dog');
    assert.equal(await status(), '1 match');
    const replacement = await driver.findElement(By.css('.find-replace input[placeholder="Replace with"]'));
    await replacement.sendKeys('bird');
    await driver.findElement(By.xpath('//button[text()="All"]')).click();
    assert.equal(await status(), 'Replaced 1 occurrence');
    assert.equal(await editorText(), 'cat Cat cat concatenate bird');
    await replacement.sendKeys(Key.ESCAPE);
    assert.equal((await driver.findElements(By.css('.find-replace'))).length, 0);
  });

  test('Replace swaps a selection made by hand across formatting, a hard break or two paragraphs', async () => {
    const text = (value, bold) => ({ type: 'text', text: value, ...(bold ? { marks: [{ type: 'bold' }] } : {}) });
    const paragraph = (...content) => ({ type: 'paragraph', content });
    const cases = [
      { blocks: [paragraph(text('ca', true), text('t end'))], query: 'cat', keys: 3 },
      { blocks: [paragraph(text('ca'), { type: 'hardBreak' }, text('t end'))], query: 'cat', keys: 4 },
      { blocks: [paragraph(text('ca')), paragraph(text('t end'))], query: 'ca t', keys: 4 },
    ];
    for (const { blocks, query, keys } of cases) {
      await run('window.__foliraEditor.setContentAtomic(arguments[0]);', { type: 'doc', content: blocks });
      // Each sendKeys call releases its modifiers at its end.
      await (await page()).sendKeys(Key.CONTROL, Key.HOME);
      await (await page()).sendKeys(Key.SHIFT, ...Array(keys).fill(Key.ARROW_RIGHT));
      const field = await openFindBar();
      await field.sendKeys(query);
      const replacement = await driver.findElement(By.css('.find-replace input[placeholder="Replace with"]'));
      await replacement.sendKeys(Key.CONTROL, 'a');
      await replacement.sendKeys('dog');
      await driver.findElement(By.xpath('//button[text()="Replace"]')).click();
      assert.equal(await editorText(), 'dog end', `${query} in ${JSON.stringify(blocks)}`);
      await replacement.sendKeys(Key.ESCAPE);
    }
  });

  test('Enter steps to the next match and selects it in the page', async () => {
    await typeIntoPage('one cat two cat');
    const query = await openFindBar();
    await query.sendKeys(Key.END, ...Array(10).fill(Key.BACK_SPACE), 'cat', Key.ENTER);
    assert.deepEqual(await run('const s = window.__foliraEditor.getSelection(); return [s.from, s.to];'), [5, 8]);
    await query.sendKeys(Key.ESCAPE);
  });
});
