import { afterEach, describe, expect, it, vi } from 'vitest';
import { NodeSelection } from '@tiptap/pm/state';
import { mountForTest, t } from '../../testing/mountForTest';
import { describeDoc, select } from '../../testing/describeDoc';
import type { FoliraEditor, FoliraEditorOptions } from '..';

afterEach(() => vi.restoreAllMocks());

/** A paragraph "ab", then an image alone in a paragraph, selected. */
function withSelectedImage(attrs: Record<string, unknown> = {}, opts: FoliraEditorOptions = {}): FoliraEditor {
  const editor = mountForTest({ initialContent: t.doc(t.p(t.text('ab')), t.p(t.img(attrs))), ...opts });
  editor.raw.view.dispatch(editor.raw.state.tr.setSelection(NodeSelection.create(editor.raw.state.doc, 5)));
  return editor;
}

describe('changing the selected image', () => {
  it.each<[number, number]>([[-90, 270], [450, 90], [359.5, 0], [44.5, 45], [-44.5, 316], [720, 0], [Number.NaN, 0]])(
    'setImageRotation(%d) stores %d', (degrees, stored) => {
      const editor = withSelectedImage();
      editor.setImageRotation(degrees);
      expect(editor.getActiveImageAttrs()!.rotation).toBe(stored);
    },
  );

  it.each<[string, (e: FoliraEditor) => void, Record<string, unknown>, Record<string, unknown>]>([
    ['setImageBorder(2.7, "")', (e) => e.setImageBorder(2.7, ''), {}, { borderWidth: 2, borderColor: 'transparent' }],
    ['setImageBorder(-3, "red")', (e) => e.setImageBorder(-3, 'red'), {}, { borderWidth: 0, borderColor: 'red' }],
    ['setImageBorderWidth(3) without colour', (e) => e.setImageBorderWidth(3), {}, { borderWidth: 3, borderColor: '#22d3ee' }],
    ['setImageBorderWidth(3) keeps a colour', (e) => e.setImageBorderWidth(3), { borderColor: '#ff0000' }, { borderWidth: 3, borderColor: '#ff0000' }],
    ['setImageBorderWidth(0)', (e) => e.setImageBorderWidth(0), { borderWidth: 6, borderColor: '#ff0000' }, { borderWidth: 0, borderColor: 'transparent' }],
    ['setImageShadow(true)', (e) => e.setImageShadow(true), {}, { shadow: 'soft' }],
    ['setImageShadow(false)', (e) => e.setImageShadow(false), { shadow: 'strong' }, { shadow: 'off' }],
    ['setImageShadow("medium")', (e) => e.setImageShadow('medium' as never), { shadow: 'soft' }, { shadow: 'off' }],
    ['flipImage twice horizontally', (e) => { e.flipImage('horizontal'); e.flipImage('horizontal'); }, {}, { flip: 'horizontal' }],
    ['flipImage("diagonal")', (e) => e.flipImage('diagonal' as never), { flip: 'vertical' }, { flip: 'none' }],
    ['setImageAlt("")', (e) => e.setImageAlt(''), { alt: 'old' }, { alt: null }],
    ['setImageCrop', (e) => e.setImageCrop(-1, 0.5, 2, 'x' as never), {}, { cropTop: 0, cropRight: 0.5, cropBottom: 0.9, cropLeft: 0 }],
    ['setImageSize without bounds', (e) => e.setImageSize(1234.5, null), { height: 50 }, { width: 1234.5, height: null }],
    ['setImageSrc keeps the format', (e) => e.setImageSrc('b.png'), { wrap: 'left', width: 80, rotation: 90, alt: 'A' }, { src: 'b.png', wrap: 'left', width: 80, rotation: 90, alt: 'A' }],
    ['replaceImage is setImageSrc', (e) => e.replaceImage('c.png'), { flip: 'vertical' }, { src: 'c.png', flip: 'vertical' }],
    ['setImageWrap("tight-right")', (e) => e.setImageWrap('tight-right'), {}, { wrap: 'tight-right' }],
    ['resetImageFormat', (e) => e.resetImageFormat(),
      { alt: 'A', title: 'T', wrap: 'right', width: 9, height: 9, rotation: 9, borderWidth: 9, borderColor: 'red', shadow: 'soft', flip: 'vertical', cropTop: 0.1, cropRight: 0.1, cropBottom: 0.1, cropLeft: 0.1 },
      { src: 'data:image/png;base64,AAAA', alt: 'A', title: 'T', wrap: 'right', width: null, height: null, rotation: 0, borderWidth: 0, borderColor: 'transparent', shadow: 'off', flip: 'none', cropTop: 0, cropRight: 0, cropBottom: 0, cropLeft: 0 }],
  ])('%s', (_name, act, before, after) => {
    const editor = withSelectedImage(before);
    act(editor);
    expect(editor.getActiveImageAttrs()).toMatchObject(after);
  });

  it('is one undoable step that reports an update and keeps the image selected', () => {
    const onUpdate = vi.fn();
    const editor = withSelectedImage({}, { onUpdate });
    editor.setImageSize(300, 200);
    expect(onUpdate).toHaveBeenCalledTimes(1);
    expect(editor.isImageSelected()).toBe(true);
    expect(editor.getActiveImageAttrs()).toMatchObject({ width: 300, height: 200 });
    editor.undo();
    expect(editor.getJSON().content![1].content![0].attrs).toMatchObject({ width: null, height: null });
    editor.redo();
    expect(editor.getJSON().content![1].content![0].attrs).toMatchObject({ width: 300, height: 200 });
  });

  it('keeps the marks of the image', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p({ ...t.img(), marks: [{ type: 'link', attrs: { href: 'https://x.test' } }] })) });
    editor.raw.view.dispatch(editor.raw.state.tr.setSelection(NodeSelection.create(editor.raw.state.doc, 1)));
    editor.setImageRotation(90);
    expect(editor.getJSON().content![0].content![0].marks![0].type).toBe('link');
  });

  it('gives a copy of the attributes', () => {
    const editor = withSelectedImage();
    editor.getActiveImageAttrs()!.width = 5;
    expect(editor.getActiveImageAttrs()!.width).toBeNull();
  });
});

describe('with no selected image', () => {
  it('every member leaves the document alone and reports nothing', () => {
    const onUpdate = vi.fn();
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('ab'), t.img())), onUpdate });
    select(editor, 2);
    const before = editor.getJSON();
    editor.setImageWrap('left');
    editor.setImageSize(1, 1);
    editor.setImageRotation(90);
    editor.setImageBorder(1, 'red');
    editor.setImageShadow('soft');
    editor.setImageBorderWidth(3);
    editor.flipImage('vertical');
    editor.setImageAlt('x');
    editor.setImageSrc('x');
    editor.setImageCrop(0.1, 0.1, 0.1, 0.1);
    editor.resetImageFormat();
    expect(editor.duplicateImage()).toBe(false);
    expect(editor.deleteImage()).toBe(false);
    expect(editor.isImageSelected()).toBe(false);
    expect(editor.getActiveImageAttrs()).toBeNull();
    expect(editor.getJSON()).toEqual(before);
    expect(onUpdate).not.toHaveBeenCalled();
  });
});

describe('duplicateImage and deleteImage', () => {
  it('duplicates twice into three equal images, the last one selected', () => {
    const editor = withSelectedImage({ width: 40 });
    expect(editor.duplicateImage()).toBe(true);
    expect(editor.duplicateImage()).toBe(true);
    const images = editor.getJSON().content![1].content!;
    expect(images).toHaveLength(3);
    expect(new Set(images.map((i) => JSON.stringify(i))).size).toBe(1);
    expect(editor.raw.state.selection.from).toBe(7);
    expect(editor.isImageSelected()).toBe(true);
  });

  it('deletes an image that is alone in its paragraph, leaving the paragraph with the cursor', () => {
    const editor = withSelectedImage();
    expect(editor.deleteImage()).toBe(true);
    expect(describeDoc(editor)).toEqual(['p:ab', 'p:|']);
  });
});

describe('insertImage', () => {
  it.each<[string, number, number, string[]]>([
    ['with the cursor inside', 7, 7, ['p:Hello [img]|', 'p:world']],
    ['at the end', 12, 12, ['p:Hello world[img]|']],
    ['over a selected range, deleting nothing', 4, 9, ['p:Hel[img]|', 'p:lo world']],
  ])('splits the paragraph after the image %s', (_name, from, to, expected) => {
    const editor = mountForTest({ initialContent: t.doc({ type: 'paragraph', attrs: { textAlign: 'center' }, content: [t.text('Hello world')] }) });
    select(editor, from, to);
    editor.insertImage('a.png', 'alt');
    expect(describeDoc(editor)).toEqual(expected);
    const paragraphs = editor.getJSON().content!;
    expect(paragraphs.map((p) => p.attrs!.textAlign)).toEqual(expected.length === 2 ? ['center', null] : ['center']);
    expect(editor.getJSON().content![0].content!.find((n) => n.type === 'image')!.attrs).toMatchObject({ src: 'a.png', alt: 'alt', wrap: 'inline' });
  });

  it('is undone in one step, split included', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('Hello world'))) });
    select(editor, 7);
    editor.insertImage('a.png', undefined, 'left');
    expect(editor.getJSON().content![0].content![1].attrs).toMatchObject({ alt: null, wrap: 'left' });
    editor.undo();
    expect(describeDoc(editor)).toEqual(['p:Hello |world']);
  });

  it('fills the empty document with the standard insertion', () => {
    const editor = mountForTest();
    editor.insertImage('a.png');
    expect(describeDoc(editor)).toEqual(['p:[img]|']);
  });

  it('replaces a selected image with the new one', () => {
    const editor = withSelectedImage();
    editor.insertImage('new.png');
    expect(editor.getJSON().content![1].content!.map((n) => n.attrs!.src)).toEqual(['new.png']);
  });

  it('puts the image in a new paragraph when the cursor is in a code block', () => {
    const editor = mountForTest({ initialContent: t.doc({ type: 'codeBlock', content: [t.text('code')] }) });
    select(editor, 3);
    editor.insertImage('a.png');
    expect(editor.getJSON().content!.map((n) => n.type)).toContain('paragraph');
    expect(editor.getText()).toContain('co');
  });
});

describe('setImageWrap("tight")', () => {
  const rect = (left: number, width: number) => ({ left, width, top: 0, height: 10, right: left + width, bottom: 10, x: left, y: 0, toJSON: () => ({}) }) as DOMRect;

  it.each<[number, string]>([[100, 'tight'], [350, 'tight-right'], [600, 'tight-right']])(
    'an image centred at %d on a page centred at 400 gets %s', (imageCentre, stored) => {
      const editor = withSelectedImage();
      const dom = editor.raw.view.dom;
      const img = dom.querySelector('img[data-wrap]')!;
      vi.spyOn(dom, 'getBoundingClientRect').mockReturnValue(rect(0, 800));
      vi.spyOn(img, 'getBoundingClientRect').mockReturnValue(rect(imageCentre - 50, imageCentre === 350 ? 200 : 100));
      editor.setImageWrap('tight');
      expect(editor.getActiveImageAttrs()!.wrap).toBe(stored);
    },
  );
});
