import { describe, expect, it } from 'vitest';
import { mountForTest, t } from '../../testing/mountForTest';
import { isRemoteAddress, REMOTE_PICTURE_PLACEHOLDER } from './remotePictures';

describe('remote pictures', () => {
  it.each([
    ['http://example.test/beacon.png?opened', true],
    ['HTTPS://example.test/a.png', true],
    ['//example.test/a.png', true],
    ['ftp://example.test/a.png', true],
    ['file:///etc/passwd', true],
    ['data:image/png;base64,AAAA', false],
    ['blob:http://localhost:3000/x', false],
    ['/folira-icon.png', false],
    ['', false],
  ])('%s leaves the machine: %s', (address, remote) => expect(isRemoteAddress(address)).toBe(remote));

  const shown = (editor: ReturnType<typeof mountForTest>) =>
    [...editor.raw.view.dom.querySelectorAll('img[data-wrap]')].map((img) => img.getAttribute('src'));

  it('wait as placeholders until the user loads them, the document keeping each address; the next document asks anew', () => {
    const remote = 'http://example.test/beacon.png?opened';
    const own = 'data:image/png;base64,AAAA';
    const document = t.doc(t.p(t.img({ src: remote }), t.img({ src: own }), t.img({ src: remote })));
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('start'))) });
    const heard: number[] = [];
    editor.remotePictures.subscribe(() => heard.push(editor.remotePictures.waitingCount));
    editor.setContentAtomic(document);

    expect(shown(editor)).toEqual([REMOTE_PICTURE_PLACEHOLDER, own, REMOTE_PICTURE_PLACEHOLDER]);
    expect([editor.remotePictures.asking, editor.remotePictures.waitingCount]).toEqual([true, 2]);
    expect(editor.getJSON().content![0].content!.map((node) => node.attrs!.src)).toEqual([remote, own, remote]);
    expect(editor.getHTML()).toBe(`<p><img src="${remote}" data-wrap="inline" data-drag-handle="true"><img src="${own}" data-wrap="inline" data-drag-handle="true"><img src="${remote}" data-wrap="inline" data-drag-handle="true"></p>`);

    editor.remotePictures.load();
    expect(shown(editor)).toEqual([remote, own, remote]);
    expect(editor.remotePictures.asking).toBe(false);
    // Pictures added to the same document show at once.
    editor.raw.commands.insertContent({ type: 'image', attrs: { src: 'http://example.test/later.png' } });
    expect(shown(editor)).toContain('http://example.test/later.png');

    editor.setContentAtomic(document);
    expect(shown(editor)).toEqual([REMOTE_PICTURE_PLACEHOLDER, own, REMOTE_PICTURE_PLACEHOLDER]);
    expect(editor.remotePictures.asking).toBe(true);
    editor.remotePictures.dismiss();
    expect([editor.remotePictures.asking, shown(editor)[0]]).toEqual([false, REMOTE_PICTURE_PLACEHOLDER]);
    expect(heard.length).toBeGreaterThan(0);
  });
});

describe('style values from the document', () => {
  it('that would end their declaration are left out of the page', () => {
    const beacon = 'x; background-image: url(http://example.test/beacon.png)';
    const editor = mountForTest({
      initialContent: {
        type: 'doc',
        content: [
          {
            type: 'paragraph',
            attrs: { textAlign: `left; ${beacon}` },
            content: [
              { type: 'text', text: 'a', marks: [{ type: 'textStyle', attrs: { fontFamily: beacon, fontSize: '12pt' } }] },
              { type: 'text', text: 'b', marks: [{ type: 'highlight', attrs: { color: `red; ${beacon}` } }] },
              { type: 'image', attrs: { src: 'data:image/png;base64,AAAA', width: `1px;${beacon}`, borderWidth: 2, borderColor: `red;${beacon}` } },
            ],
          },
        ],
      },
    });
    const written = document.createElement('div');
    written.innerHTML = editor.getHTML();
    const styles = [editor.raw.view.dom, written].flatMap((root) =>
      [...root.querySelectorAll('[style]')].map((element) => element.getAttribute('style')),
    );
    expect(styles).toEqual(['font-size: 12pt;', 'border:2px solid #000', 'font-size: 12pt;', 'border:2px solid #000']);
  });
});
