import { afterEach, describe, expect, it, vi } from 'vitest';
import { NodeSelection } from '@tiptap/pm/state';
import { mountForTest, t } from '../../engine/testing/mountForTest';
import type { FoliraEditor } from '../../engine';
import { copyImage, editAltText, replaceImage, saveImageAs, type ImageActionHost } from './imageActions';
import { copyPngToClipboard } from './imagePng';

afterEach(() => vi.restoreAllMocks());

/** Two images, the first selected: "ab[first]" then "[second]". */
function twoImages(first: Record<string, unknown> = {}): FoliraEditor {
  const editor = mountForTest({ initialContent: t.doc(t.p(t.text('ab'), t.img({ alt: 'first', ...first })), t.p(t.img({ alt: 'second' }))) });
  selectNode(editor, 3);
  return editor;
}

const selectNode = (editor: FoliraEditor, pos: number) =>
  editor.raw.view.dispatch(editor.raw.state.tr.setSelection(NodeSelection.create(editor.raw.state.doc, pos)));

const images = (editor: FoliraEditor) =>
  editor.getJSON().content!.flatMap((p) => (p.content ?? []).filter((n) => n.type === 'image').map((n) => n.attrs!));

function fakeHost(overrides: Partial<ImageActionHost> = {}): ImageActionHost & { alerts: string[] } {
  const alerts: string[] = [];
  return {
    alerts,
    pickImageFile: async () => '/pictures/new.png',
    readImageFile: async () => ({ src: 'data:image/png;base64,NEW=', name: 'new.png' }),
    pickSavePath: async () => '/pictures/saved.png',
    writeFile: async () => undefined,
    copyPng: async () => undefined,
    alert: (_action, message) => void alerts.push(message),
    prompt: async () => null,
    ...overrides,
  };
}

/** A promise with its resolve function, to hold an action at a dialog. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

describe('Replace Image', () => {
  it('changes the image selected when it began, though another is selected when the file arrives', async () => {
    const editor = twoImages({ width: 120, rotation: 90, wrap: 'left' });
    const chosen = deferred<string | null>();
    const done = replaceImage(editor, fakeHost({ pickImageFile: () => chosen.promise }));
    selectNode(editor, 6);
    chosen.resolve('/pictures/new.png');
    await done;
    const [first, second] = images(editor);
    expect(first).toMatchObject({ src: 'data:image/png;base64,NEW=', alt: 'first', width: 120, rotation: 90, wrap: 'left' });
    expect(second.src).toBe('data:image/png;base64,AAAA');
    expect(editor.getActiveImageAttrs()!.alt).toBe('second');
  });

  it('names an image without alternative text after the file, in one undo step', async () => {
    const editor = twoImages({ alt: '' });
    await replaceImage(editor, fakeHost());
    expect(editor.getActiveImageAttrs()).toMatchObject({ src: 'data:image/png;base64,NEW=', alt: 'new.png' });
    editor.undo();
    expect(editor.getActiveImageAttrs()).toMatchObject({ src: 'data:image/png;base64,AAAA', alt: '' });
  });

  it('does nothing when the dialog is cancelled', async () => {
    const editor = twoImages();
    const before = editor.getJSON();
    await replaceImage(editor, fakeHost({ pickImageFile: async () => null }));
    expect(editor.getJSON()).toEqual(before);
  });

  it('reports a failure in the console and a message box, and leaves the document alone', async () => {
    const editor = twoImages();
    const before = editor.getJSON();
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const host = fakeHost({ readImageFile: () => Promise.reject('could not read /x.png: No such file or directory (os error 2)') });
    await replaceImage(editor, host);
    expect(host.alerts).toEqual(['Replace Image failed: could not read /x.png: No such file or directory (os error 2)']);
    expect(log.mock.calls[0][0]).toBe('[QIRO Folira] Replace Image failed:');
    expect(editor.getJSON()).toEqual(before);
  });
});

describe('Edit Alt Text', () => {
  it.each([
    ['new words', 'new words'],
    ['', null],
    [null, 'first'],
  ])('the answer %j stores %j', async (answer, stored) => {
    const editor = twoImages();
    const prompt = vi.fn(async () => answer);
    await editAltText(editor, fakeHost({ prompt }));
    expect(prompt).toHaveBeenCalledWith('Alt text (accessibility description):', 'first');
    expect(images(editor)[0].alt).toBe(stored);
  });
});

describe('Copy Image', () => {
  it('says when there is no source to copy', async () => {
    const editor = twoImages({ src: '' });
    const host = fakeHost();
    await copyImage(editor, host);
    expect(host.alerts).toEqual(['No image source to copy.']);
  });

  it('says so when the clipboard refuses', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const host = fakeHost({ copyPng: () => Promise.reject(Object.assign(new Error('Not allowed'), { name: 'NotAllowedError' })) });
    await copyImage(twoImages(), host);
    expect(host.alerts).toEqual(['Copy Image failed: Not allowed']);
  });

  it('fails, rather than copying the address as text, where the clipboard takes no images', async () => {
    const writeText = vi.fn();
    vi.stubGlobal('navigator', { clipboard: { writeText } });
    await expect(copyPngToClipboard(Promise.resolve(new Blob()))).rejects.toThrow('the clipboard cannot take images here');
    expect(writeText).not.toHaveBeenCalled();
    vi.unstubAllGlobals();
  });

  it('tells the picture’s own failure before the clipboard’s', async () => {
    const write = vi.fn(() => Promise.reject(new DOMException('Not allowed', 'NotAllowedError')));
    vi.stubGlobal('navigator', { clipboard: { write } });
    vi.stubGlobal('ClipboardItem', class { constructor(readonly items: unknown) {} });
    await expect(copyPngToClipboard(Promise.reject(new Error('Failed to load image')))).rejects.toThrow('Failed to load image');
    expect(write).toHaveBeenCalledTimes(1);
    vi.unstubAllGlobals();
  });
});

describe('Save Image As', () => {
  it.each([
    ['data:image/jpeg;base64,/9j/', 'image.jpg', [0xff, 0xd8, 0xff]],
    ['data:image/svg+xml;utf8,<svg>✓</svg>', 'image.svg+xml', [...new TextEncoder().encode('<svg>✓</svg>')]],
  ])('writes the exact bytes of %s, proposing %s', async (src, proposed, bytes) => {
    const pickSavePath = vi.fn(async () => '/pictures/saved.png');
    const writeFile = vi.fn(async () => undefined);
    await saveImageAs(twoImages({ src }), fakeHost({ pickSavePath, writeFile }));
    expect(pickSavePath).toHaveBeenCalledWith(proposed);
    expect(writeFile).toHaveBeenCalledWith('/pictures/saved.png', new Uint8Array(bytes));
  });

  it.each([
    ['', 'No image source to save.'],
    ['data:image/png;base64', 'Save Image As failed: Malformed data URL'],
  ])('src %j: %s', async (src, message) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const host = fakeHost();
    await saveImageAs(twoImages({ src }), host);
    expect(host.alerts).toEqual([message]);
  });

  it('writes nothing when the dialog is cancelled', async () => {
    const writeFile = vi.fn();
    await saveImageAs(twoImages(), fakeHost({ pickSavePath: async () => null, writeFile }));
    expect(writeFile).not.toHaveBeenCalled();
  });
});

describe('a picture from the web', () => {
  const remote = 'https://pictures.example/photo.png';

  it('is neither copied nor saved while it waits for Load pictures, so nothing fetches it', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const fetched = vi.spyOn(globalThis, 'fetch');
    const copyPng = vi.fn(async () => undefined);
    const pickSavePath = vi.fn(async () => '/pictures/saved.png');
    const host = fakeHost({ copyPng, pickSavePath });
    const editor = twoImages({ src: remote });
    await copyImage(editor, host);
    await saveImageAs(editor, host);
    expect(host.alerts).toEqual([
      'Copy Image failed: The picture has not been loaded from the web.',
      'Save Image As failed: The picture has not been loaded from the web.',
    ]);
    expect(copyPng).not.toHaveBeenCalled();
    expect(pickSavePath).not.toHaveBeenCalled();
    expect(fetched).not.toHaveBeenCalled();
  });

  it('is copied and saved once the user let the pictures load', async () => {
    const copyPng = vi.fn(async () => undefined);
    const pickSavePath = vi.fn(async () => null);
    const editor = twoImages({ src: remote });
    editor.remotePictures.load();
    await copyImage(editor, fakeHost({ copyPng, pickSavePath }));
    await saveImageAs(editor, fakeHost({ copyPng, pickSavePath }));
    expect(copyPng).toHaveBeenCalledWith(remote);
    expect(pickSavePath).toHaveBeenCalledWith('image.png');
  });
});
