// Pictures that would load from another machine stay placeholders until the user
// lets the pictures of that document load: opening or pasting makes no request,
// and the document keeps every address as it stands.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { By } from 'selenium-webdriver';
import { answerFileDialog, answerPageDialog, launchApp, shownPageDialog } from './harness.mjs';
import { PIXEL_PNG } from '../fixtures/word-packages.mjs';

let app;
let server;
let base;
const requests = [];

const run = (script, ...args) => app.driver.executeScript(script, ...args);
const bar = () => run("return document.querySelector('.remote-pictures-bar span')?.textContent ?? null;");
const shownSources = () => run("return [...document.querySelectorAll('.editor-host img[data-wrap]')].map((img) => img.getAttribute('src'));");
const waitFor = (condition, what) => app.driver.wait(condition, 10000, what);
/**
 * The requests the picture server had, once every picture on the page has loaded or failed: a picture that
 * would be fetched has been asked for by then.
 */
const requestsOncePicturesSettled = async () => {
  await waitFor(() => run("return [...document.querySelectorAll('.editor-host img')].every((img) => img.complete);"), 'the pictures did not settle');
  return requests.map((request) => request.url);
};

function pictureDocument(addresses) {
  const content = addresses.map((src) => ({ type: 'paragraph', content: [{ type: 'image', attrs: { src, alt: 'beacon' } }] }));
  return JSON.stringify({ v: 1, doc: { type: 'doc', content }, meta: { createdAt: '2026-01-01T00:00:00.000Z', modifiedAt: '2026-01-01T00:00:00.000Z', app: 'x' } });
}

before(async () => {
  server = createServer((request, response) => {
    requests.push(request);
    response.setHeader('Content-Type', 'image/png');
    // As servers that share their pictures with other sites do: the page may read the bytes it was let load.
    response.setHeader('Access-Control-Allow-Origin', '*');
    response.end(PIXEL_PNG);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${server.address().port}`;
  app = await launchApp();
});

after(async () => {
  await app?.close();
  server?.close();
});

test('an opened document fetches nothing until its pictures are let in, and keeps their addresses', async () => {
  const path = join(app.profile.home, 'tracked.folira');
  const addresses = [`${base}/beacon.png?opened`, `${base}/second.png`, `HTTP://localhost:${server.address().port}/third.png`];
  writeFileSync(path, pictureDocument(addresses));
  await run('return window.__foliraApp.flows.handleOpenPath(arguments[0]).then(() => null);', path);
  await waitFor(async () => (await bar()) !== null, 'the question did not appear');

  assert.deepEqual(await requestsOncePicturesSettled(), [], 'no request as the document opened');
  assert.match(await bar(), /^3 pictures of this document would load from the web/);
  assert.ok((await shownSources()).every((src) => src.startsWith('data:image/svg+xml,')), 'placeholders are drawn');
  // Writing the document as HTML or into the own format fetches nothing either, and keeps each address.
  assert.equal((await run('return window.__foliraEditor.getHTML();')).match(/<img /g).length, 3);
  const copy = join(app.profile.home, 'copy.folira');
  await run('return window.__foliraFile.saveDocumentToPath(arguments[0]).then(() => null);', copy);
  const saved = JSON.parse(readFileSync(copy, 'utf8')).doc.content.map((block) => block.content[0].attrs.src);
  assert.deepEqual(saved, addresses);
  assert.deepEqual(await requestsOncePicturesSettled(), []);

  await (await app.driver.findElement(By.xpath("//div[@class='remote-pictures-bar']/button[text()='Load pictures']"))).click();
  await waitFor(async () => requests.length >= 3, 'the pictures were not fetched once let in');
  assert.equal(await bar(), null, 'the question is gone');
  assert.deepEqual(await shownSources(), [addresses[0], addresses[1], addresses[2]]);
  assert.deepEqual(requests.map((request) => request.url).sort(), ['/beacon.png?opened', '/second.png', '/third.png']);

  // Another document asks anew.
  requests.length = 0;
  await run('return window.__foliraApp.flows.handleOpenPath(arguments[0]).then(() => null);', path);
  await waitFor(async () => (await bar()) !== null, 'the next document was not asked about');
  assert.deepEqual(await requestsOncePicturesSettled(), []);
});

test('pasted web content waits as well, and putting the question aside keeps the pictures out', async () => {
  requests.length = 0;
  await run('return window.__foliraApp.flows.handleNew().then(() => null);');
  await run(
    "window.__foliraEditor.raw.view.pasteHTML(arguments[0]);",
    `<p>From a web page <img src="${base}/pasted.png?seen"> and <img src="data:image/png;base64,${PIXEL_PNG.toString('base64')}"></p>`,
  );
  await waitFor(async () => (await bar()) !== null, 'the question did not appear for the paste');
  assert.match(await bar(), /^A picture of this document would load from the web/);
  const sources = await shownSources();
  assert.equal(sources.length, 2);
  assert.ok(sources[0].startsWith('data:image/svg+xml,'), 'the web picture waits');
  assert.ok(sources[1].startsWith('data:image/png;base64,'), 'the document\'s own picture shows');

  await (await app.driver.findElement(By.xpath("//div[@class='remote-pictures-bar']/button[text()='Dismiss']"))).click();
  assert.equal(await bar(), null);
  // Copying the picture writes it to the clipboard with its address, still unfetched.
  await run("window.__foliraEditor.raw.commands.selectAll(); document.execCommand('copy');");
  assert.deepEqual(await requestsOncePicturesSettled(), []);
  assert.equal((await run('return window.__foliraEditor.getJSON();')).content[0].content[1].attrs.src, `${base}/pasted.png?seen`);
});

test('Copy Image and Save Image As fetch a waiting picture only once the user let the pictures load', async () => {
  requests.length = 0;
  const path = join(app.profile.home, 'one picture.folira');
  writeFileSync(path, pictureDocument([`${base}/kept-away.png`]));
  const message = async () => (await shownPageDialog(app.driver))?.message ?? null;
  // The paste before left changes, which the open asks about first.
  await run('window.__foliraApp.flows.handleOpenPath(arguments[0]);', path);
  await waitFor(async () => (await message()) !== null, 'the open did not ask about the changes');
  await answerPageDialog(app.driver, 'Discard');
  await waitFor(async () => (await bar()) !== null, 'the question did not appear');
  const chooseInMenu = async (label) => {
    const picture = await app.driver.findElement(By.css('.editor-host img[data-wrap]'));
    await app.driver.actions().move({ origin: picture, x: 4, y: 4 }).contextClick().perform();
    const item = await app.driver.findElement(By.xpath(`//div[contains(@class,"img-ctx")]/button[text()="${label}"]`));
    await app.driver.actions().move({ origin: item }).click().perform();
  };
  for (const action of ['Copy Image', 'Save Image As']) {
    await chooseInMenu(action === 'Copy Image' ? action : `${action}\u2026`);
    await waitFor(async () => (await message()) !== null, `${action} said nothing`);
    assert.equal(await message(), `${action} failed: The picture has not been loaded from the web.`);
    await answerPageDialog(app.driver, 'OK');
  }
  assert.deepEqual(await requestsOncePicturesSettled(), []);

  await (await app.driver.findElement(By.xpath("//div[@class='remote-pictures-bar']/button[text()='Load pictures']"))).click();
  await waitFor(async () => requests.length === 1, 'the picture was not fetched once let in');
  const target = join(app.profile.home, 'kept.png');
  await chooseInMenu('Save Image As\u2026');
  await answerFileDialog('Save As', target);
  await waitFor(async () => {
    try {
      return readFileSync(target).equals(PIXEL_PNG);
    } catch {
      return false;
    }
  }, 'the shown picture was not saved');
});
