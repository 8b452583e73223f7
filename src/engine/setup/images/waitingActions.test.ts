import { afterEach, describe, expect, it, vi } from 'vitest';
import { NodeSelection } from '@tiptap/pm/state';
import { mountForTest, t } from '../../testing/mountForTest';
import { select } from '../../testing/describeDoc';
import type { FoliraEditor } from '..';

afterEach(() => vi.useRealTimers());

/** Paragraph "ab" with an image after it (position 3), and a second image alone below (position 6). */
function twoImages(): FoliraEditor {
  const editor = mountForTest({ initialContent: t.doc(t.p(t.text('ab'), t.img({ alt: 'first' })), t.p(t.img({ alt: 'second' }))) });
  selectNode(editor, 3);
  return editor;
}

function selectNode(editor: FoliraEditor, pos: number): void {
  editor.raw.view.dispatch(editor.raw.state.tr.setSelection(NodeSelection.create(editor.raw.state.doc, pos)));
}

const alts = (editor: FoliraEditor) =>
  editor.getJSON().content!.flatMap((p) => (p.content ?? []).filter((n) => n.type === 'image').map((n) => [n.attrs!.alt, n.attrs!.src]));

describe('a pinned image', () => {
  it('is changed where it now stands, while another image is selected', () => {
    const editor = twoImages();
    const pin = editor.pinSelectedImage()!;
    select(editor, 1);
    editor.raw.commands.insertContent('typed ');
    selectNode(editor, 12);
    expect(pin.update({ src: 'new.png' })).toBe(true);
    expect(alts(editor)).toEqual([['first', 'new.png'], ['second', 'data:image/png;base64,AAAA']]);
    expect(editor.getActiveImageAttrs()!.alt).toBe('second');
    pin.release();
  });

  it('stays selected when it was selected, and the change is one undo step', () => {
    const editor = twoImages();
    const pin = editor.pinSelectedImage()!;
    pin.update({ src: 'new.png', alt: 'new' });
    expect(editor.getActiveImageAttrs()).toMatchObject({ src: 'new.png', alt: 'new' });
    editor.undo();
    expect(alts(editor)[0]).toEqual(['first', 'data:image/png;base64,AAAA']);
    pin.release();
  });

  it('is followed through changes of its own attributes and of undo', () => {
    const editor = twoImages();
    const pin = editor.pinSelectedImage()!;
    editor.setImageRotation(90);
    editor.undo();
    expect(pin.attrs()).toMatchObject({ alt: 'first', rotation: 0 });
    pin.update({ src: 'new.png' });
    expect(alts(editor)[0]).toEqual(['first', 'new.png']);
    pin.release();
  });

  it.each<[string, (editor: FoliraEditor) => void]>([
    ['deleted', (editor) => editor.deleteImage()],
    ['swapped with a new document', (editor) => editor.setContentAtomic(t.doc(t.p(t.text('ab'), t.img({ alt: 'other' }))))],
  ])('is gone once %s, and nothing changes', (_name, act) => {
    const editor = twoImages();
    const pin = editor.pinSelectedImage()!;
    act(editor);
    const before = editor.getJSON();
    expect(pin.attrs()).toBeNull();
    expect(pin.update({ src: 'new.png' })).toBe(false);
    expect(editor.getJSON()).toEqual(before);
    pin.release();
  });

  it('is released alone: every other pin goes on following its image', () => {
    const editor = twoImages();
    // Many pins, as a long session makes: numbered keys of one name ("x$1", "x$10") begin with one another.
    const pinned = Array.from({ length: 120 }, () => editor.pinSelectedImage()!);
    const pinKeys = () =>
      editor.raw.state.plugins.map((p) => (p as unknown as { key: string }).key).filter((k) => k.startsWith('pinnedImage'));
    for (let released = 0; released < 20; released++) {
      pinned.shift()!.release();
      expect(pinKeys()).toHaveLength(pinned.length);
    }
    expect(pinned.every((pin) => pin.attrs()?.alt === 'first')).toBe(true);
    expect(pinned[0].update({ src: 'new.png' })).toBe(true);
    expect(alts(editor)[0]).toEqual(['first', 'new.png']);
    for (const pin of pinned) pin.release();
    expect(pinKeys()).toEqual([]);
  });

  it('needs a selected image', () => {
    const editor = twoImages();
    select(editor, 1);
    expect(editor.pinSelectedImage()).toBeNull();
  });
});

describe('a group of image changes', () => {
  /** Rotates in steps two seconds apart, as a slow drag does. */
  function slowRotation(editor: FoliraEditor, angles: number[]): void {
    vi.useFakeTimers();
    for (const angle of angles) {
      vi.advanceTimersByTime(2000);
      editor.setImageRotation(angle);
    }
  }

  it('is one undo step however long its pauses', () => {
    const editor = twoImages();
    editor.setImageSize(100, 50);
    const end = editor.groupImageChanges();
    slowRotation(editor, [10, 20, 30]);
    end();
    expect(editor.getActiveImageAttrs()).toMatchObject({ rotation: 30 });
    editor.undo();
    expect(editor.getActiveImageAttrs()).toMatchObject({ rotation: 0, width: 100 });
    editor.undo();
    expect(editor.getActiveImageAttrs()).toMatchObject({ rotation: 0, width: null });
    editor.redo();
    editor.redo();
    expect(editor.getActiveImageAttrs()).toMatchObject({ rotation: 30, width: 100 });
  });

  it('ends: later changes are steps of their own', () => {
    const editor = twoImages();
    const end = editor.groupImageChanges();
    slowRotation(editor, [10, 20]);
    end();
    slowRotation(editor, [30]);
    editor.undo();
    expect(editor.getActiveImageAttrs()!.rotation).toBe(20);
  });
});
