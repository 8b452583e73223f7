import { describe, expect, it } from 'vitest';
import { IMAGE_DEFAULTS, type ImageAttributes } from './attributes';
import { imageElementAttributes } from './render';
import { mountForTest, t } from '../../testing/mountForTest';

const image = (attrs: Partial<ImageAttributes>): ImageAttributes => ({ ...IMAGE_DEFAULTS, src: 'a.png', ...attrs });

describe('drawing an image', () => {
  it('writes attributes in order, each under its condition, then the drag handle', () => {
    const drawn = imageElementAttributes(image({
      alt: 'A', title: 'T', wrap: 'left', width: 400, height: 12.5, rotation: 90, borderWidth: 2,
      borderColor: '#f00', shadow: 'strong', flip: 'horizontal', cropTop: 0.1, cropRight: 0.2, cropBottom: 0.3, cropLeft: 0.4,
    }));
    expect(Object.keys(drawn)).toEqual([
      'src', 'alt', 'title', 'data-wrap', 'data-width', 'data-height', 'data-rotation', 'data-border-width',
      'data-border-color', 'data-shadow', 'data-flip', 'data-crop-top', 'data-crop-right', 'data-crop-bottom',
      'data-crop-left', 'style', 'data-drag-handle',
    ]);
    expect(drawn['data-height']).toBe('12.5');
    expect(drawn.style).toBe(
      'width:400px;height:12.5px;max-width:none;max-height:none;transform:rotate(90deg) scaleX(-1);' +
      'border:2px solid #f00;box-shadow:0 8px 24px rgba(0,0,0,0.5);clip-path:inset(10% 20% 30% 40%)',
    );
  });

  it('writes only src, data-wrap and the drag handle for a plain image', () => {
    expect(imageElementAttributes(image({ src: null, alt: '' }))).toEqual({
      src: '', 'data-wrap': 'inline', 'data-drag-handle': 'true',
    });
  });

  it.each<[Partial<ImageAttributes>, string]>([
    [{ rotation: 0, flip: 'vertical' }, 'transform:scaleY(-1)'],
    [{ borderWidth: 3, borderColor: 'transparent' }, 'border:3px solid transparent'],
    [{ borderWidth: 3, borderColor: '' }, 'border:3px solid #000'],
    [{ cropTop: 0.25, cropLeft: 0.5 }, 'clip-path:inset(25% 0% 0% 50%)'],
    [{ shadow: 'soft' }, 'box-shadow:0 4px 12px rgba(0,0,0,0.25)'],
    [{ height: 30 }, 'height:30px;max-width:none;max-height:none'],
  ])('styles %o as %s', (attrs, style) => {
    expect(imageElementAttributes(image(attrs)).style).toBe(style);
  });

  it('leaves out data-border-color for a transparent border and writes the crops', () => {
    const drawn = imageElementAttributes(image({ borderWidth: 3, cropTop: 0.25, cropLeft: 0.5 }));
    expect(drawn).not.toHaveProperty('data-border-color');
    expect([drawn['data-border-width'], drawn['data-crop-top'], drawn['data-crop-left']]).toEqual(['3', '0.25', '0.5']);
  });

  it('writes exactly these attributes into the HTML', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.img({ src: 'x.png', rotation: 90, flip: 'horizontal', borderWidth: 3, cropTop: 0.25, cropLeft: 0.5 }))) });
    expect(editor.getHTML()).toBe(
      '<p><img src="x.png" data-wrap="inline" data-rotation="90" data-border-width="3" data-flip="horizontal" ' +
      'data-crop-top="0.25" data-crop-left="0.5" style="transform:rotate(90deg) scaleX(-1);border:3px solid transparent;' +
      'clip-path:inset(25% 0% 0% 50%)" data-drag-handle="true"></p>',
    );
  });

  it('draws the same attributes into the editor', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.img({ alt: 'x', rotation: 45 }))) });
    const img = editor.raw.view.dom.querySelector('img[data-wrap]')!;
    expect(img.getAttributeNames().filter((n) => n !== 'contenteditable' && n !== 'draggable')).toEqual([
      'src', 'alt', 'data-wrap', 'data-rotation', 'style', 'data-drag-handle',
    ]);
  });
});

describe('reading an image', () => {
  const read = (html: string) => {
    const editor = mountForTest();
    editor.setContentAtomic(`<p>${html}</p>`);
    return editor.getJSON().content![0].content?.[0];
  };

  it.each<[string, Partial<ImageAttributes>]>([
    ['<img src="a.png">', { src: 'a.png', wrap: 'inline', shadow: 'off', flip: 'none', rotation: 0 }],
    ['<img src="data:image/png;base64,AA" data-shadow="true" data-flip="diagonal">', { shadow: 'soft', flip: 'none' }],
    ['<img src="a" data-shadow="strong" data-flip="vertical" data-wrap="tight-right">', { shadow: 'strong', flip: 'vertical', wrap: 'tight-right' }],
    ['<img src="a" data-rotation="abc" data-width="" data-height="80">', { rotation: 0, width: null, height: 80 }],
    ['<img src="a" data-width="400" data-border-width="3" data-border-color="red">', { width: 400, borderWidth: 3, borderColor: 'red' }],
    ['<img src="a" data-crop-top="0.25" data-crop-left="0.5" alt="A" title="T">', { cropTop: 0.25, cropLeft: 0.5, alt: 'A', title: 'T' }],
  ])('reads %s', (html, attrs) => {
    expect(read(html)).toMatchObject({ type: 'image', attrs });
  });

  it('ignores an img without src', () => {
    expect(read('<img alt="x">')).toBeUndefined();
  });

  it('round-trips every attribute through HTML', () => {
    const attrs = image({
      alt: 'A', wrap: 'right', width: 320, rotation: 270, borderWidth: 6, borderColor: '#22d3ee',
      shadow: 'soft', flip: 'vertical', cropBottom: 0.9,
    });
    const editor = mountForTest({ initialContent: t.doc(t.p({ type: 'image', attrs: { ...attrs } })) });
    const html = editor.getHTML();
    editor.setContentAtomic(html);
    expect(editor.getJSON().content![0].content![0].attrs).toEqual(attrs);
  });
});
