/// <reference types="node" />
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { mountForTest, t } from '../engine/testing/mountForTest';
import { gifWithFrames, paddedPng, pngHeader } from '../../tests/fixtures/pictures.mjs';
import { PAGE_BUDGET, PIECE_COSTS } from '../file/conversions/bounds';
import { craftedPastes } from '../../tests/fixtures/crafted-documents.mjs';
import type { AlertOptions } from './dialogTypes';
import { createGrowthGate } from './growthGate';
import { LARGE_WORK_TIMEOUT_MS } from '../testing/timeouts';

const alerts: AlertOptions[] = [];
// The test page has no clipboard events; the editor only hands the event on.
const pasteEvent = () => new Event('paste') as ClipboardEvent;
const dialogs = { alert: async (options: AlertOptions) => void alerts.push(options) };

/** An editor holding "kept" selected, with the growth gate the window gives it, once its bounding has loaded. */
async function editorWithGate() {
  const editor = mountForTest({ initialContent: t.doc(t.p(t.text('kept'))), growthGate: createGrowthGate(dialogs) });
  await vi.waitFor(() => {
    alerts.length = 0;
    expect(editor.raw.view.pasteText('x', pasteEvent())).toBe(true);
    expect(alerts).toEqual([]);
  });
  editor.setContentAtomic(t.doc(t.p(t.text('kept'))));
  editor.raw.commands.selectAll();
  return editor;
}

beforeEach(() => {
  alerts.length = 0;
});

describe('a paste is bounded as an opened document is', () => {
  test.each([
    ['tables nested 128 deep', `${'<table><tr><td>'.repeat(128)}x${'</td></tr></table>'.repeat(128)}`, /^This content is too large to paste: it nests tables 128 deep, more than Folira can show \(at most 32\)\.$/],
    ['1,000 rows of 1,000 cells', `<table>${`<tr>${'<td>x</td>'.repeat(1000)}</tr>`.repeat(1000)}</table>`, /^This content is too large to paste: it holds 1,000,000 table cells.*, more than Folira can hold open \(about [\d.]+ GB of memory, at most [\d.]+ [GM]B\)\.$/],
    ['200,000 paragraphs, each with a style as a browser writes it', `<p style="${'color: rgb(0, 0, 0); '.repeat(18)}">x</p>`.repeat(200_000), /^This content is too large to paste: it holds 200,000 paragraphs and 200,000 runs of text, more than Folira/],
  ])('HTML of %s is refused with the reason, and the selection stays', { timeout: LARGE_WORK_TIMEOUT_MS }, async (_, html, reason) => {
    const editor = await editorWithGate();
    editor.raw.view.pasteHTML(html, pasteEvent());
    expect(alerts).toHaveLength(1);
    expect(alerts[0].title).toBe('Cannot paste');
    expect(alerts[0].message).toMatch(reason);
    expect(editor.getText()).toBe('kept');
  });

  test.each(craftedPastes().map((paste) => [paste.what, paste] as const))('crafted HTML of %s is refused with its reason before the editor reads it', { timeout: LARGE_WORK_TIMEOUT_MS }, async (_, paste) => {
    const editor = await editorWithGate();
    editor.raw.view.pasteHTML(paste.html, pasteEvent());
    expect(alerts.map(({ title }) => title)).toEqual(['Cannot paste']);
    expect(alerts[0].message).toMatch(paste.refused);
    expect(editor.getText()).toBe('kept');
  });

  test('plain text of more lines than the page holds is refused, and the selection stays', async () => {
    const editor = await editorWithGate();
    editor.raw.view.pasteText('line\n'.repeat(200_000), pasteEvent());
    expect(alerts[0].message).toMatch(/^This content is too large to paste: together with the document it would hold 200,00\d paragraphs and 200,00\d runs of text/);
    expect(editor.getText()).toBe('kept');
  });

  test('a cell spanning a million columns comes in spanning its table', async () => {
    const editor = await editorWithGate();
    editor.raw.view.pasteHTML('<table><tr><td colspan="1000000">wide</td></tr></table>', pasteEvent());
    expect(alerts).toEqual([]);
    const cell = editor.getJSON().content!.find((block) => block.type === 'table')!.content![0].content![0];
    expect(cell.attrs).toMatchObject({ colspan: 1, rowspan: 1 });
  });

  test('a picture too large to draw is left out and told; the rest is pasted', async () => {
    const editor = await editorWithGate();
    const small = `<img src="data:image/png;base64,${pngHeader(2, 2).toString('base64')}">`;
    const lying = `<img src="data:image/gif;base64,${gifWithFrames([1, 1], [[9000, 9000]]).toString('base64')}">`;
    editor.raw.view.pasteHTML(`<p>before${small}${lying}${small}after</p>`, pasteEvent());
    expect(alerts).toEqual([
      {
        title: 'Content left out',
        message: 'The pasted content came in without some of what it holds:\n\n\u2022 1 picture too large to open (over 20 MB or too many pixels)\n\nThe rest of it is pasted.',
        okLabel: 'OK',
      },
    ]);
    expect(editor.getJSON().content!.flatMap((block) => block.content ?? []).map((node) => node.type)).toEqual(['text', 'image', 'image', 'text']);
  });
});

describe('every way the document grows is judged together with the document it joins', () => {
  const picture = `data:image/png;base64,${paddedPng(3 * 1024 * 1024).toString('base64')}`;
  const pictureCost = PIECE_COSTS.pictures + PIECE_COSTS.pictureBytes * 3 * 1024 * 1024 + PIECE_COSTS.picturePixels * 16 * 16;
  /** An editor whose document, of one long paragraph and a picture, leaves the budget less room than the picture takes. */
  async function nearlyFull() {
    const editor = await editorWithGate();
    const held = PIECE_COSTS.paragraphs + PIECE_COSTS.runs + pictureCost;
    const text = 'x'.repeat(Math.ceil((PAGE_BUDGET - held - pictureCost / 2) / PIECE_COSTS.characters));
    editor.setContentAtomic(t.doc(t.p(t.text(text), { type: 'image', attrs: { src: picture } })));
    return editor;
  }

  test('a picture the document cannot take is neither duplicated nor put in, and the user is told', { timeout: LARGE_WORK_TIMEOUT_MS }, async () => {
    const editor = await nearlyFull();
    editor.raw.commands.setNodeSelection(editor.raw.state.doc.content.size - 2);
    expect(editor.duplicateImage()).toBe(false);
    editor.raw.commands.setTextSelection(1);
    editor.insertImage(picture);
    expect(editor.getJSON().content!.flatMap((block) => block.content ?? []).filter((node) => node.type === 'image')).toHaveLength(1);
    expect(alerts.map(({ title }) => title)).toEqual(['Cannot add this', 'Cannot add this']);
    expect(alerts[0].message).toMatch(/^The document cannot take this: together with the document it would hold [\d,]+ characters of text(?: and [\d,]+ bytes of pictures)?, more than Folira can hold open \(about \d+ MB of memory, at most 640 MB\)\.$/);
  });

  test('a paste small enough alone is refused when the document cannot take it; a smaller one goes in', { timeout: LARGE_WORK_TIMEOUT_MS }, async () => {
    const editor = await nearlyFull();
    editor.raw.commands.setTextSelection(1);
    const lines = Math.ceil(pictureCost / (PIECE_COSTS.paragraphs + PIECE_COSTS.runs));
    editor.raw.view.pasteText('line\n'.repeat(lines), pasteEvent());
    expect(alerts).toHaveLength(1);
    expect(alerts[0].message).toMatch(/^This content is too large to paste: together with the document it would hold /);
    editor.raw.view.pasteText('a few words', pasteEvent());
    expect(alerts).toHaveLength(1);
    expect(editor.getText().startsWith('a few words')).toBe(true);
  });
});
