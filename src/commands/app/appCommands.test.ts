import { describe, expect, it } from 'vitest';
import { mountForTest, t } from '../../engine/testing/mountForTest';
import { useFakeHost } from '../../file/testing/fake-host';
import { pngBytes } from '../../file/testing/image-fixtures';
import { bytesToBase64 } from '../../file/conversions/base64';
import type { AlertOptions } from '../../app/dialogTypes';
import { INITIAL_PANELS, type AppCommandContext, type PanelState } from './context';
import { createAppRegistry } from './index';
import { refusedLinkScheme } from './insertLink';
import { insertedImageMime } from './insertImage';
import { textStatistics, wordCountMessage } from './wordCount';
import { ZOOM_MAX, ZOOM_MIN, zoomedIn, zoomedOut } from './zoom';
import { version } from '../../../package.json';
import { PRODUCT_PAGE } from './productPage';
import { LARGE_WORK_TIMEOUT_MS } from '../../testing/timeouts';

const noop = async () => undefined;
const host = useFakeHost();

function harness(overrides: Partial<AppCommandContext> = {}) {
  const alerts: AlertOptions[] = [];
  const failures: string[] = [];
  let panels: PanelState = INITIAL_PANELS;
  let promptAnswer: string | null = null;
  const prompts: unknown[] = [];
  const ctx = (): AppCommandContext => ({
    editor: null,
    dialogs: {
      prompt: async (opts) => (prompts.push(opts), promptAnswer),
      confirm: async () => false,
      choose: async () => null,
      alert: async (opts) => void alerts.push(opts),
      colorPicker: async () => null,
    },
    flows: { handleNew: noop, handleOpen: noop, handleOpenPath: noop, handleSave: noop, handleSaveAs: noop, handleClearRecent: noop },
    recentFiles: [],
    panels,
    updatePanels: (change) => void (panels = change(panels)),
    themeId: 'dark',
    setTheme() {},
    setPrintOptions() {},
    showAbout() {},
    reportFailure: (prefix, failure) => void failures.push(`${prefix}: ${failure}`),
    ...overrides,
  });
  const registry = createAppRegistry();
  const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
  return {
    alerts,
    failures,
    prompts,
    panels: () => panels,
    answerPrompt: (answer: string | null) => void (promptAnswer = answer),
    run: async (id: string, arg?: unknown) => {
      registry.run(id, ctx(), arg);
      await settle();
    },
  };
}

describe('zoom', () => {
  it('steps by tenths without drift and stops at its limits', () => {
    let zoom = 1;
    for (let i = 0; i < 10; i++) zoom = zoomedIn(zoom);
    expect(zoom).toBe(2);
    expect(zoomedIn(1.9)).toBe(ZOOM_MAX);
    expect(zoomedIn(2)).toBe(2);
    expect(zoomedOut(0.7)).toBe(ZOOM_MIN);
    expect(zoomedOut(0.6)).toBe(0.6);
  });

  it('runs through the registry on the panel state', async () => {
    const h = harness();
    for (let i = 0; i < 3; i++) await h.run('view.zoomIn');
    expect(h.panels().zoom).toBe(1.3);
    await h.run('view.zoomReset');
    expect(h.panels().zoom).toBe(1);
  });
});

describe('Word Count', () => {
  it.each([
    ['a\n\nb', { words: 2, characters: 4, charactersNoSpaces: 2, lines: 3 }],
    ['', { words: 0, characters: 0, charactersNoSpaces: 0, lines: 1 }],
  ])('counts %j', (text, expected) => {
    expect(textStatistics(text)).toEqual(expected);
  });

  it('shows four lines with digit grouping', async () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('one two')), t.p(t.text('x'.repeat(1500)))) });
    const h = harness({ editor });
    await h.run('data.wordCount');
    expect(h.alerts).toEqual([{ title: 'Word Count', message: 'Words: 3\nCharacters: 1,509\nCharacters (no spaces): 1,506\nLines: 3' }]);
    expect(wordCountMessage(textStatistics(''))).toBe('Words: 0\nCharacters: 0\nCharacters (no spaces): 0\nLines: 1');
  });
});

describe('Insert Link', () => {
  it.each([
    ['javascript:alert(1)', 'javascript'],
    ['JavaScript:alert(1)', 'javascript'],
    ['DATA:text/html,x', 'data'],
    ['vbscript:x', 'vbscript'],
    ['https://example.com', null],
    ['mailto:a@b.c', null],
  ])('%s is refused for %s', (link, scheme) => {
    expect(refusedLinkScheme(link)).toBe(scheme);
  });

  it('refuses an unsafe scheme typed with blanks and inserts a trimmed address', async () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('word'))) });
    editor.raw.commands.setTextSelection({ from: 1, to: 5 });
    const h = harness({ editor });
    h.answerPrompt('  JAVASCRIPT:alert(1) ');
    await h.run('insert.link');
    expect(h.alerts[0]).toEqual({
      title: 'Unsafe link scheme',
      okLabel: 'OK',
      message: 'Folira does not embed links with the "javascript:" scheme. Use http://, https://, or mailto:.',
    });
    expect(editor.getHTML()).not.toContain('href');
    h.answerPrompt('  https://example.com  ');
    await h.run('insert.link');
    expect(editor.getHTML()).toContain('href="https://example.com"');
    expect(h.prompts[0]).toMatchObject({ title: 'Insert Link', message: 'Enter the URL:', defaultValue: 'https://', okLabel: 'Insert' });
  });
});

describe('Insert Image', () => {
  it.each([
    ['/a/b.JPG', 'image/jpeg'],
    ['/a/b.svg', 'image/svg+xml'],
    ['/a/b.webp', 'image/webp'],
    ['/a/b.tiff', 'image/tiff'],
    ['/a/noext', 'image/png'],
  ])('%s is embedded as %s', (path, mime) => {
    expect(insertedImageMime(path)).toBe(mime);
  });

  it('embeds exactly 20 MB and refuses one byte more', { timeout: LARGE_WORK_TIMEOUT_MS }, async () => {
    const editor = mountForTest({ initialContent: t.doc(t.p()) });
    const h = harness({ editor });
    const size = 20 * 1024 * 1024 + 1;
    host.on('plugin:dialog|open', () => '/pictures/big.png');
    host.on('read_image_file', () => new Array<number>(size).fill(0));
    await h.run('insert.image');
    expect(h.alerts[0]).toEqual({
      title: 'Image too large',
      message: 'big.png is 20.0 MB. Folira can embed images up to 20 MB.\n\nResize or compress the image and try again.',
      okLabel: 'OK',
    });
    expect(host.calls[0].args).toEqual({
      options: { multiple: false, directory: false, filters: [{ name: 'Images', extensions: ['png', 'jpg', 'jpeg', 'gif', 'webp', 'bmp', 'svg'] }] },
    });
    const picture = pngBytes(2, 3);
    host.on('read_image_file', () => Array.from(picture));
    await h.run('insert.image');
    expect(editor.getJSON().content![0].content![0]).toMatchObject({ type: 'image', attrs: { src: `data:image/png;base64,${bytesToBase64(picture)}` } });
  });

  it.each([
    ['more pixels than a document takes', pngBytes(10_000, 6_000), 'Image is 60.0 million pixels \u2014 Folira can open images up to 50 million pixels.'],
    ['a size that cannot be read', new Uint8Array([1, 2, 3]), "This image can't be shown: its kind or its size can't be read."],
  ])('refuses a picture of %s', async (_, bytes, message) => {
    const editor = mountForTest({ initialContent: t.doc(t.p()) });
    const h = harness({ editor });
    host.on('plugin:dialog|open', () => '/pictures/huge.png');
    host.on('read_image_file', () => Array.from(bytes));
    await h.run('insert.image');
    expect(h.alerts).toEqual([{ title: 'Cannot insert image', message, okLabel: 'OK' }]);
    expect(editor.getJSON().content![0].content).toBeUndefined();
  });

  it('reports a failed read in the banner', async () => {
    const editor = mountForTest({ initialContent: t.doc(t.p()) });
    const h = harness({ editor });
    host.on('plugin:dialog|open', () => '/gone.png');
    host.on('read_image_file', () => {
      throw 'could not read /gone.png: No such file or directory (os error 2)';
    });
    await h.run('insert.image');
    expect(h.failures).toEqual(['Failed to insert image: could not read /gone.png: No such file or directory (os error 2)']);
  });
});

describe('Find Duplicates and the sidebar', () => {
  it('alerts without duplicates and opens the sidebar afresh on its Duplicates tab with them', async () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('same'))) });
    const h = harness({ editor });
    await h.run('data.findDuplicates');
    expect(h.alerts).toEqual([{ title: 'Find Duplicates', message: 'No duplicate paragraphs found in this document.' }]);
    expect(h.panels().sidebarOpen).toBe(false);
    await h.run('view.toggleSidebar');
    expect(h.panels()).toMatchObject({ sidebarOpen: true, sidebarTab: 'outline', sidebarOpening: 1 });
    editor.setContent(t.doc(t.p(t.text('same')), t.p(t.text('same'))));
    await h.run('data.findDuplicates');
    expect(h.panels()).toMatchObject({ sidebarOpen: true, sidebarTab: 'duplicates', sidebarOpening: 2 });
  });

  it('Escape closes every panel', async () => {
    const h = harness();
    await h.run('edit.find');
    await h.run('insert.dateTime');
    await h.run('file.printSetup');
    await h.run('view.toggleSidebar');
    expect(h.panels()).toMatchObject({ findOpen: true, dateTimeOpen: true, printOpen: true, sidebarOpen: true });
    await h.run('view.closePanels');
    expect(h.panels()).toMatchObject({ findOpen: false, dateTimeOpen: false, printOpen: false, sidebarOpen: false });
  });
});

describe('image entries', () => {
  const withImage = (attrs: Record<string, unknown>) => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.img(attrs))) });
    editor.raw.commands.setNodeSelection(1);
    return editor;
  };

  it('Edit Alt Text starts from the current text and keeps it on OK', async () => {
    const editor = withImage({ alt: 'A red kite' });
    const h = harness({ editor });
    h.answerPrompt('A red kite');
    await h.run('image.editAlt');
    expect(h.prompts[0]).toMatchObject({ message: 'Alt text (accessibility description):', defaultValue: 'A red kite' });
    expect(editor.getActiveImageAttrs()?.alt).toBe('A red kite');
    h.answerPrompt('');
    await h.run('image.editAlt');
    expect(editor.getActiveImageAttrs()?.alt ?? '').toBe('');
  });

  it('rotates by adding to the current rotation; No Rotation clears it', async () => {
    const editor = withImage({});
    const h = harness({ editor });
    await h.run('image.rotate', -90);
    expect(editor.getActiveImageAttrs()?.rotation).toBe(270);
    await h.run('image.noRotation');
    expect(editor.getActiveImageAttrs()?.rotation).toBe(0);
  });
});

describe('Check for Updates', () => {
  it('names the version and the product page', async () => {
    const h = harness();
    await h.run('help.checkForUpdates');
    expect(h.alerts[0].title).toBe('Check for Updates');
    expect(h.alerts[0].message).toBe(
      `QIRO Folira v${version} \u2014 you are running the latest version installed on this machine.\n\n` +
        `Automatic update checks are not enabled in this build. New releases are published at ${PRODUCT_PAGE}.`,
    );
  });

  it('Documentation hands the product page to the host', async () => {
    host.on('open_url', () => null);
    await harness().run('help.documentation');
    expect(host.calls).toEqual([{ name: 'open_url', args: { url: PRODUCT_PAGE } }]);
  });
});

describe('editor commands without an editor', () => {
  it('are not enabled and do nothing', async () => {
    const h = harness();
    await h.run('insert.link');
    await h.run('data.wordCount');
    expect(h.prompts).toEqual([]);
    expect(h.alerts).toEqual([]);
  });
});
