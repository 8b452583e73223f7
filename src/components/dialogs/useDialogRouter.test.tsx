import { act, useContext } from 'react';
import { describe, expect, it } from 'vitest';
import { DialogContext } from './DialogContext';
import { backdrop, button, click, field, press, render, typeInto, useTestRoot } from './renderForTest';
import type { BasicDialogApi, PendingDialog } from '../../app/dialogTypes';
import { useDialogRouter } from './useDialogRouter';

useTestRoot();

let seen: { api: BasicDialogApi; pending: PendingDialog }[] = [];

function Owner() {
  const { api, pendingDialog, dialog } = useDialogRouter();
  seen.push({ api, pending: pendingDialog });
  return <div className="app">{dialog}</div>;
}

function mountOwner() {
  seen = [];
  render(<Owner />);
  return seen[0].api;
}

const latest = () => seen[seen.length - 1];

/** Starts a request and reports its answer once it settles. */
function ask<T>(request: () => Promise<T>) {
  const outcome: { settled: boolean; value?: T } = { settled: false };
  act(() => void request().then((value) => Object.assign(outcome, { settled: true, value })));
  return outcome;
}

async function flush() {
  await act(async () => {});
}

describe('useDialogRouter', () => {
  it.each<[string, (api: BasicDialogApi) => Promise<unknown>, () => void, unknown]>([
    ['prompt OK answers the field', (api) => api.prompt({ title: 'Name', defaultValue: 'x' }), () => { typeInto(field(), 'Report'); click(button('OK')); }, 'Report'],
    ['prompt Enter on an empty field answers empty text', (api) => api.prompt({ title: 'Name' }), () => press(field(), 'Enter'), ''],
    ['prompt Escape answers null', (api) => api.prompt({ title: 'Name' }), () => press(field(), 'Escape'), null],
    ['prompt backdrop answers null', (api) => api.prompt({ title: 'Name' }), () => click(backdrop()!), null],
    ['confirm OK answers true', (api) => api.confirm({ title: 'Sure?' }), () => click(button('OK')), true],
    ['confirm Cancel answers false', (api) => api.confirm({ title: 'Sure?' }), () => click(button('Cancel')), false],
    ['confirm backdrop answers false', (api) => api.confirm({ title: 'Sure?' }), () => click(backdrop()!), false],
    ['a choice answers the index of the button', (api) => api.choose({ title: 'Save?', choices: [{ label: 'Replace' }, { label: 'Save As' }] }), () => click(button('Replace')), 0],
    ['a choice Cancel answers null', (api) => api.choose({ title: 'Save?', choices: [{ label: 'Replace' }] }), () => click(button('Cancel')), null],
    ['alert OK completes', (api) => api.alert({ title: 'Note', message: 'm' }), () => click(button('OK')), undefined],
    ['colour OK answers the colour', (api) => api.colorPicker({ title: 'Colour', defaultValue: '#ff0000' }), () => click(button('OK')), '#ff0000'],
    ['colour Cancel answers null', (api) => api.colorPicker({ title: 'Colour' }), () => click(button('Cancel')), null],
  ])('%s, then empties the slot', async (_name, request, answer, expected) => {
    const api = mountOwner();
    const outcome = ask(() => request(api));
    expect(backdrop()!.parentElement!.className).toBe('app');
    answer();
    await flush();
    expect(outcome).toEqual({ settled: true, value: expected });
    expect(latest().pending).toBeNull();
    expect(backdrop()).toBeNull();
  });

  it('numbers requests from 1 and keeps one api object for its whole life', () => {
    const api = mountOwner();
    ask(() => api.alert({ title: 'a', message: 'one' }));
    const first = latest().pending!;
    ask(() => api.confirm({ title: 'b', destructive: true }));
    const second = latest().pending!;
    expect([first.key, first.kind, second.key, second.kind]).toEqual([1, 'alert', 2, 'confirm']);
    expect(second.opts).toEqual({ title: 'b', destructive: true });
    expect(new Set(seen.map((s) => s.api)).size).toBe(1);
  });

  it('a second request replaces the first: the first is answered as cancelled, the second only by its own dialog', async () => {
    const api = mountOwner();
    const first = ask(() => api.prompt({ title: 'First', defaultValue: 'one' }));
    typeInto(field(), 'typed into the first');
    const second = ask(() => api.prompt({ title: 'Second', defaultValue: 'two' }));
    await flush();
    expect(first).toEqual({ settled: true, value: null });
    expect(second.settled).toBe(false);
    expect([document.getElementById('prompt-title')!.textContent, field().value]).toEqual(['Second', 'two']);
    click(button('OK'));
    await flush();
    expect(second).toEqual({ settled: true, value: 'two' });
    expect(backdrop()).toBeNull();
  });

  it.each<[string, unknown, (api: BasicDialogApi) => Promise<unknown>]>([
    ['prompt', null, (api) => api.prompt({ title: 't' })],
    ['confirm', false, (api) => api.confirm({ title: 't' })],
    ['alert', undefined, (api) => api.alert({ title: 't', message: 'm' })],
    ['colour', null, (api) => api.colorPicker({ title: 't' })],
  ])('a replaced %s answers %s', async (_kind, cancelled, request) => {
    const api = mountOwner();
    const replaced = ask(() => request(api));
    ask(() => api.alert({ title: 'next', message: 'm' }));
    await flush();
    expect(replaced).toEqual({ settled: true, value: cancelled });
  });

  it('a notice closes when what it speaks of goes, and one about what has gone already is never shown', async () => {
    const api = mountOwner();
    const gone = new AbortController();
    const notice = ask(() => api.alert({ title: 'Content left out', message: 'first.rtf', dismissedBy: gone.signal }));
    expect(backdrop()).not.toBeNull();
    act(() => gone.abort());
    await flush();
    expect([notice, latest().pending, backdrop()]).toEqual([{ settled: true, value: undefined }, null, null]);
    const late = ask(() => api.alert({ title: 'Content left out', message: 'first.rtf', dismissedBy: gone.signal }));
    await flush();
    expect([late.settled, backdrop()]).toEqual([true, null]);
    // A question asked after the notice is not closed with it.
    const still = new AbortController();
    ask(() => api.alert({ title: 'Content left out', message: 'second.rtf', dismissedBy: still.signal }));
    const question = ask(() => api.confirm({ title: 'Sure?' }));
    act(() => still.abort());
    await flush();
    expect([question.settled, document.getElementById('confirm-title')?.textContent]).toEqual([false, 'Sure?']);
  });

  it.each<[string, (api: BasicDialogApi) => Promise<unknown>, unknown[], unknown[]]>([
    ['prompt', (api) => api.prompt({ title: 't' }), ['text', '', null, 7, true, undefined], ['text', '', null, null, null, null]],
    ['confirm', (api) => api.confirm({ title: 't' }), [true, false, 'yes', 1, null], [true, false, false, false, false]],
    ['colour', (api) => api.colorPicker({ title: 't' }), ['#000000', null, {}], ['#000000', null, null]],
  ])('%s resolve hands over only answers of its type', async (_kind, request, given, answered) => {
    const api = mountOwner();
    const results: unknown[] = [];
    for (const value of given) {
      const outcome = ask(() => request(api));
      latest().pending!.resolve(value);
      await flush();
      results.push(outcome.value);
    }
    expect(results).toEqual(answered);
  });
});

describe('DialogContext', () => {
  it('is null outside a provider and the api inside one', () => {
    const found: unknown[] = [];
    function Reader() {
      found.push(useContext(DialogContext));
      return null;
    }
    const api = mountOwner();
    render(
      <>
        <Reader />
        <DialogContext.Provider value={api}>
          <Reader />
        </DialogContext.Provider>
      </>,
    );
    expect(found).toEqual([null, api]);
  });
});
