import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { FoliraEditor } from '../engine/setup/types';
import { mountForTest, t } from '../engine/testing/mountForTest';
import { SIDEBAR_TYPING_PAUSE_MS, useSidebarLists, type SidebarLists } from './useSidebarLists';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root;
let latest: SidebarLists;

function Probe({ editor }: { editor: FoliraEditor | null }) {
  latest = useSidebarLists(editor);
  return null;
}

beforeEach(() => {
  const container = document.createElement('div');
  document.body.appendChild(container);
  root = createRoot(container);
});

afterEach(() => act(() => root.unmount()));

const render = (editor: FoliraEditor | null) => act(() => root.render(<Probe editor={editor} />));
/** Lets the observer deliver its batch and React apply the state. */
const settle = () => act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
/** Waits out a pause in typing, after which the lists are read. */
const pause = () => act(async () => new Promise((resolve) => setTimeout(resolve, SIDEBAR_TYPING_PAUSE_MS + 50)));

describe('useSidebarLists', () => {
  it('reads both lists at mount and gives empty lists without an editor', () => {
    const editor = mountForTest({ initialContent: t.doc(t.h(1, 'Intro'), t.p(t.text('x')), t.p(t.text('x'))) });
    render(editor);
    expect(latest).toEqual({ outline: [{ level: 1, text: 'Intro', pos: 0 }], duplicates: [{ text: 'x', count: 2 }] });
    render(null);
    expect(latest).toEqual({ outline: [], duplicates: [] });
  });

  it('follows typing and loads without any other call', async () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('Same'))) });
    render(editor);
    expect(latest.duplicates).toEqual([]);
    act(() => editor.raw.chain().focus('end').insertContent({ type: 'paragraph', content: [{ type: 'text', text: 'Same' }] }).run());
    await pause();
    expect(latest.duplicates).toEqual([{ text: 'Same', count: 2 }]);
    act(() => editor.setContentAtomic(t.doc(t.h(2, 'Loaded'))));
    await settle();
    expect(latest).toEqual({ outline: [{ level: 2, text: 'Loaded', pos: 0 }], duplicates: [] });
  });

  it('reads a burst of typing once it pauses, and a load at once', async () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('Same'))) });
    render(editor);
    const type = (text: string) => act(() => editor.raw.chain().focus('end').insertContent(text).run());
    act(() => editor.raw.chain().focus('end').insertContent({ type: 'paragraph', content: [{ type: 'text', text: 'Sam' }] }).run());
    type('e');
    await settle();
    expect(latest.duplicates).toEqual([]);
    await pause();
    expect(latest.duplicates).toEqual([{ text: 'Same', count: 2 }]);
    type('!');
    act(() => editor.setContentAtomic(t.doc(t.h(1, 'Loaded'))));
    await settle();
    expect(latest.outline.map((e) => e.text)).toEqual(['Loaded']);
  });

  it('moves to another editor and stops following the first', async () => {
    const first = mountForTest({ initialContent: t.doc(t.h(1, 'First')) });
    const second = mountForTest({ initialContent: t.doc(t.h(1, 'Second')) });
    render(first);
    render(second);
    expect(latest.outline.map((e) => e.text)).toEqual(['Second']);
    act(() => first.setContentAtomic(t.doc(t.h(1, 'Changed'))));
    await settle();
    expect(latest.outline.map((e) => e.text)).toEqual(['Second']);
  });
});
