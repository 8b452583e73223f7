/// <reference types="node" />
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { mountForTest, t } from '../engine/testing/mountForTest';
import { gifWithFrames, pngHeader } from '../../tests/fixtures/pictures.mjs';
import type { AlertOptions } from './dialogTypes';
import { createGrowthGate } from './growthGate';
import { LARGE_WORK_TIMEOUT_MS } from '../testing/timeouts';

const alerts: AlertOptions[] = [];
// The test page has no clipboard events; the editor only hands the event on.
const pasteEvent = () => new Event('paste') as ClipboardEvent;
const dialogs = { alert: async (options: AlertOptions) => void alerts.push(options) };

/** An editor holding "kept" selected, with the paste gate the window gives it, once its bounding has loaded. */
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
