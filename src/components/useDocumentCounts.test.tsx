import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FoliraEditor } from '../engine';
import { mountForTest, t } from '../engine/testing/mountForTest';
import { render, useTestRoot } from '../testing/reactTestRoot';
import { COUNTS_TYPING_PAUSE_MS, useDocumentCounts, type DocumentCounts } from './useDocumentCounts';

useTestRoot();

let shown: DocumentCounts;
function Probe({ editor }: { editor: FoliraEditor }) {
  shown = useDocumentCounts(editor);
  return null;
}

beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'performance'] }));
afterEach(() => vi.useRealTimers());

const wait = (ms: number) => act(() => void vi.advanceTimersByTime(ms));

describe('the status bar counts', () => {
  it('stay put while typing goes on, are exact once it pauses, and follow a load at once', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('one two'))) });
    render(<Probe editor={editor} />);
    expect(shown).toEqual({ words: 2, chars: 6 });
    for (const key of [' ', 't', 'h', 'r', 'e', 'e']) {
      act(() => editor.raw.chain().focus('end').insertContent(key).run());
      wait(COUNTS_TYPING_PAUSE_MS / 4);
    }
    expect(shown).toEqual({ words: 2, chars: 6 });
    wait(COUNTS_TYPING_PAUSE_MS);
    expect(shown).toEqual({ words: 3, chars: 11 });
    act(() => editor.setContentAtomic(t.doc(t.p(t.text('loaded')))));
    expect(shown).toEqual({ words: 1, chars: 6 });
  });

  it('still follow typing that never pauses, at least once a second', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p()) });
    render(<Probe editor={editor} />);
    for (let i = 0; i < 30; i++) {
      act(() => editor.raw.chain().focus('end').insertContent('x').run());
      wait(50);
    }
    expect(shown.chars).toBeGreaterThanOrEqual(20);
  });
});
