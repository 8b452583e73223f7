import { describe, expect, it, vi } from 'vitest';
import type { BasicDialogApi, ChoiceOptions, ConfirmOptions } from './dialogTypes';
import type { FoliraEditor } from '../engine';
import { createDocumentSession } from './documentSession';
import { fmtError } from './fmtError';
import type { SessionPorts } from './sessionPorts';

function deferred<T = void>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

type Deferred = ReturnType<typeof deferred<void>>;

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

/** A session over fake ports; the fake editor reports changes through `edit` and `swap`. */
function setup(overrides: Partial<SessionPorts> = {}, answers: { confirm?: boolean; choose?: number | null } = {}) {
  const listeners = new Set<(change: { origin: 'edit' | 'silent' | 'swap' }) => void>();
  const emit = (origin: 'edit' | 'silent' | 'swap') => listeners.forEach((listener) => listener({ origin }));
  let holds = 0;
  const editor = {
    holdEdits: vi.fn(() => {
      holds += 1;
      let released = false;
      return () => {
        if (!released) holds -= 1;
        released = true;
      };
    }),
    setContent: vi.fn(() => emit('silent')),
    getJSON: vi.fn(() => ({ type: 'doc', content: [{ type: 'paragraph' }] })),
    onChange: (listener: never) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  } as unknown as FoliraEditor;
  const confirms: ConfirmOptions[] = [];
  const chooses: ChoiceOptions[] = [];
  const alerts: { title: string; message: string; okLabel?: string }[] = [];
  /** What would close each notice: the open document being replaced. */
  const dismissals: (AbortSignal | undefined)[] = [];
  const dialogs: BasicDialogApi = {
    prompt: async () => null,
    confirm: async (opts) => {
      confirms.push(opts);
      return answers.confirm ?? true;
    },
    alert: async ({ dismissedBy, ...opts }) => {
      alerts.push(opts);
      dismissals.push(dismissedBy);
    },
    choose: async (opts) => {
      chooses.push(opts);
      return answers.choose ?? null;
    },
    colorPicker: async () => null,
  };
  const writes: string[] = [];
  const ports: SessionPorts = {
    editor: () => editor,
    dialogs,
    pickDocumentToOpen: async () => '/docs/opened.folira',
    pickDocumentToSaveAs: async () => '/docs/new.folira',
    loadDocumentWithReport: async () => {
      emit('swap');
      return { record: null, leftOut: null };
    },
    saveDocumentToPath: async (path) => {
      writes.push(path);
    },
    readFoliraFile: async () => JSON.stringify({ v: 1, doc: {}, meta: { createdAt: '2026-01-01T00:00:00.000Z' } }),
    pathExists: async () => false,
    getRecentFiles: async () => [],
    addRecentFile: async (path) => [{ path, ts: '2026-12-17T10:00:00Z' }],
    removeRecentFile: async () => [],
    clearRecentFiles: async () => undefined,
    getCurrentPath: async () => null,
    setCurrentPath: async () => undefined,
    rememberLastDir: async () => undefined,
    ...overrides,
  };
  const session = createDocumentSession(ports);
  session.followEditor(editor);
  const held = () => holds > 0;
  return { session, store: session.store, flows: session.flows, editor, emit, confirms, chooses, alerts, dismissals, writes, held };
}

describe('the unsaved-changes guard', () => {
  it('lets a clean document go without asking', async () => {
    const { flows, confirms, editor } = setup();
    await flows.handleNew();
    expect(confirms).toEqual([]);
    expect(editor.setContent).toHaveBeenCalledWith({ type: 'doc', content: [{ type: 'paragraph' }] });
  });

  it.each([
    [false, 'keeps the document', 0, true],
    [true, 'empties it and clears the path', 1, false],
  ])('asks before New on a dirty document; answered %s it %s', async (answer, _what, emptied, dirtyAfter) => {
    const { flows, store, emit, confirms, editor } = setup({}, { confirm: answer });
    store.set({ currentPath: '/docs/a.folira', currentFoliraMeta: { createdAt: 'x' } });
    emit('edit');
    await flows.handleNew();
    expect(confirms).toEqual([
      { title: 'Unsaved changes', message: 'You have unsaved changes. Discard them?', okLabel: 'Discard', cancelLabel: 'Cancel', destructive: true },
    ]);
    expect(editor.setContent).toHaveBeenCalledTimes(emptied);
    expect(store.get().dirty).toBe(dirtyAfter);
    expect(store.get().currentPath).toBe(answer ? null : '/docs/a.folira');
  });

  it('marks the document dirty for edits only, never for loads or silent replacements', () => {
    const { store, emit } = setup();
    emit('swap');
    emit('silent');
    expect(store.get().dirty).toBe(false);
    emit('edit');
    expect(store.get().dirty).toBe(true);
  });
});

describe('Save As', () => {
  it('asks before replacing when the existence probe fails, and Cancel writes nothing', async () => {
    const { flows, store, confirms, writes } = setup({ pathExists: () => Promise.reject('could not stat') }, { confirm: false });
    await flows.handleSaveAs();
    expect(confirms.map((c) => [c.title, c.message, c.okLabel, c.destructive])).toEqual([
      ['Replace existing file?', 'new.folira already exists. Replace it?', 'Replace', true],
    ]);
    expect(writes).toEqual([]);
    expect(store.get().currentPath).toBeNull();
  });

  it('asks nothing when saving onto the open path', async () => {
    const { flows, store, confirms, writes } = setup({ pathExists: async () => true, pickDocumentToSaveAs: async () => '/docs/a.md' });
    store.set({ currentPath: '/docs/a.md' });
    await flows.handleSaveAs();
    expect(confirms).toEqual([]);
    expect(writes).toEqual(['/docs/a.md']);
  });

  it('proposes Untitled.folira, adopts the path and reads back the creation time', async () => {
    const pick = vi.fn(async () => '/docs/new.folira');
    const { flows, store, emit } = setup({ pickDocumentToSaveAs: pick });
    emit('edit');
    await flows.handleSaveAs();
    expect(pick).toHaveBeenCalledWith('Untitled.folira', '');
    expect(store.get()).toMatchObject({
      currentPath: '/docs/new.folira',
      currentFoliraMeta: { createdAt: '2026-01-01T00:00:00.000Z' },
      dirty: false,
      recentFiles: [{ path: '/docs/new.folira' }],
    });
  });
});

describe('a save under way', () => {
  it.each([
    ['succeeds', (write: Deferred) => write.resolve()],
    ['fails', (write: Deferred) => write.reject('could not write /docs/new.folira: denied')],
  ])('of a clean document is shown while its write is in flight, and no longer once it %s', async (_, end) => {
    const write = deferred();
    const { flows, store } = setup({ saveDocumentToPath: () => write.promise });
    const saving = flows.handleSaveAs();
    await flush();
    expect(store.get()).toMatchObject({ dirty: false, saving: true });
    end(write);
    await saving;
    expect(store.get().saving).toBe(false);
  });
});

describe('saving as Markdown', () => {
  const underlined = { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'u', marks: [{ type: 'underline' }] }, { type: 'pageBreak' }] }] };
  const highlighted = { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'h', marks: [{ type: 'highlight' }] }] }] };

  it('names what Markdown leaves out before writing, and Cancel writes nothing', async () => {
    const { flows, store, editor, confirms, writes } = setup({ pickDocumentToSaveAs: async () => '/docs/notes.md' }, { confirm: false });
    vi.mocked(editor.getJSON).mockReturnValue(underlined);
    await flows.handleSaveAs();
    expect(confirms).toEqual([
      {
        title: 'Saving as Markdown',
        message: "Markdown can't hold this document's underline and page breaks. notes.md will be saved without them.",
        okLabel: 'Save',
        cancelLabel: 'Cancel',
      },
    ]);
    expect(writes).toEqual([]);
    expect(store.get().currentPath).toBeNull();
  });

  it('asks once per file, and again only when something new would be left out', async () => {
    const { flows, store, editor, confirms, writes } = setup();
    store.set({ currentPath: '/docs/notes.markdown' });
    vi.mocked(editor.getJSON).mockReturnValue(underlined);
    await flows.handleSave();
    await flows.handleSave();
    expect(confirms.map((c) => c.message)).toEqual(["Markdown can't hold this document's underline and page breaks. notes.markdown will be saved without them."]);
    vi.mocked(editor.getJSON).mockReturnValue(highlighted);
    await flows.handleSave();
    expect(confirms.map((c) => c.message).slice(1)).toEqual(["Markdown can't hold this document's highlight. notes.markdown will be saved without them."]);
    expect(writes).toEqual(['/docs/notes.markdown', '/docs/notes.markdown', '/docs/notes.markdown']);
  });

  it('asks nothing for a document Markdown holds whole, or for other formats', async () => {
    const { flows, store, editor, confirms, writes } = setup();
    store.set({ currentPath: '/docs/plain.md' });
    await flows.handleSave();
    store.set({ currentPath: '/docs/rich.docx' });
    vi.mocked(editor.getJSON).mockReturnValue(underlined);
    await flows.handleSave();
    expect(confirms).toEqual([]);
    expect(writes).toEqual(['/docs/plain.md', '/docs/rich.docx']);
  });
});

describe('saving a document opened from Markdown with front matter', () => {
  const frontMatter = '---\ntitle: Notes\n---\n\n';

  it.each([
    ['/docs/notes.docx', 'Microsoft Word'],
    ['/docs/notes.txt', 'Plain text'],
    ['/docs/notes.folira', 'QIRO Folira document'],
  ])('in another format (%s) names the front matter first, and Cancel writes nothing', async (path, label) => {
    const { flows, store, confirms, writes } = setup({ pickDocumentToSaveAs: async () => path }, { confirm: false });
    store.set({ currentPath: '/docs/notes.md', aside: { frontMatter } });
    await flows.handleSaveAs();
    expect(confirms).toEqual([
      {
        title: `Saving as ${label}`,
        message: `${label} can't hold the front matter this document's Markdown file starts with (the settings between its "---" lines). ${path.slice(6)} will be saved without it.`,
        okLabel: 'Save',
        cancelLabel: 'Cancel',
      },
    ]);
    expect(writes).toEqual([]);
    expect(store.get().currentPath).toBe('/docs/notes.md');
  });

  it('asks once per file; Markdown itself keeps the front matter and asks nothing', async () => {
    const { flows, store, confirms, writes } = setup({ pickDocumentToSaveAs: async () => '/docs/notes.docx' });
    store.set({ currentPath: '/docs/notes.md', aside: { frontMatter } });
    await flows.handleSave();
    await flows.handleSaveAs();
    await flows.handleSave();
    expect(confirms.map((c) => c.title)).toEqual(['Saving as Microsoft Word']);
    expect(writes).toEqual(['/docs/notes.md', '/docs/notes.docx', '/docs/notes.docx']);
  });
});

describe('after a good write or load, bookkeeping failures are silent', () => {
  it('a failed recent-list update after Save shows no banner and leaves the document clean', async () => {
    const { flows, store, emit, writes } = setup({ addRecentFile: () => Promise.reject('could not write recent_files.json: denied') });
    store.set({ currentPath: '/docs/a.txt' });
    emit('edit');
    await flows.handleSave();
    expect(writes).toEqual(['/docs/a.txt']);
    expect(store.get()).toMatchObject({ error: null, dirty: false, currentPath: '/docs/a.txt' });
  });

  it('a failed recent-list update after a load shows no banner', async () => {
    const { flows, store } = setup({ addRecentFile: () => Promise.reject('denied') });
    await flows.handleOpen();
    expect(store.get()).toMatchObject({ error: null, currentPath: '/docs/opened.folira', dirty: false });
  });

  it('a failed write shows the banner and changes nothing', async () => {
    const { flows, store, emit } = setup({ saveDocumentToPath: () => Promise.reject('could not write /docs/a.txt: denied') });
    store.set({ currentPath: '/docs/a.txt' });
    emit('edit');
    await flows.handleSave();
    expect(store.get()).toMatchObject({ error: 'Failed to save: could not write /docs/a.txt: denied', dirty: true });
  });
});

describe('flows run one at a time', () => {
  it('a second Save waits for the first write, and an edit during a write keeps the document dirty', async () => {
    const first = deferred();
    const started: string[] = [];
    let call = 0;
    const { flows, store, emit } = setup({
      saveDocumentToPath: async () => {
        call += 1;
        started.push(`write ${call}`);
        if (call === 1) await first.promise;
      },
    });
    store.set({ currentPath: '/docs/a.folira' });
    emit('edit');
    const one = flows.handleSave();
    const two = flows.handleSave();
    await flush();
    expect(started).toEqual(['write 1']);
    emit('edit');
    first.resolve();
    await one;
    expect(store.get().dirty).toBe(true);
    await two;
    expect(started).toEqual(['write 1', 'write 2']);
    expect(store.get().dirty).toBe(false);
  });

  it('an Open chosen during a Save loads only after the write', async () => {
    const write = deferred();
    const order: string[] = [];
    const { flows, store } = setup({
      saveDocumentToPath: async () => {
        order.push('write starts');
        await write.promise;
        order.push('write ends');
      },
      loadDocumentWithReport: async () => {
        order.push('load');
        return { record: null, leftOut: null };
      },
    });
    store.set({ currentPath: '/docs/a.folira' });
    const saving = flows.handleSave();
    const opening = flows.handleOpen();
    await flush();
    write.resolve();
    await Promise.all([saving, opening]);
    expect(order).toEqual(['write starts', 'write ends', 'load']);
  });

  it('a replaced dialog does not block the next flow', async () => {
    const unanswered: BasicDialogApi = {
      prompt: async () => null,
      confirm: () => new Promise<boolean>(() => {}),
      choose: () => new Promise<number | null>(() => {}),
      alert: async () => undefined,
      colorPicker: async () => null,
    };
    const { flows, store, emit } = setup({ dialogs: unanswered });
    emit('edit');
    store.set({ currentPath: '/docs/a.folira' });
    void flows.handleNew();
    await flows.handleSave();
    expect(store.get().dirty).toBe(false);
  });
});

describe('while a document opens', () => {
  it('the outgoing document takes no input from the choice of the file until the new one is in, and the window names the file', async () => {
    const chosen = deferred<string | null>();
    const loaded = deferred();
    const seen: unknown[] = [];
    const { flows, store, held } = setup({
      pickDocumentToOpen: () => chosen.promise,
      loadDocumentWithReport: async () => {
        seen.push([held(), store.get().opening]);
        await loaded.promise;
        return { record: null, leftOut: null };
      },
    });
    const open = flows.handleOpen();
    await flush();
    expect([held(), store.get().opening]).toEqual([true, { path: null }]);
    chosen.resolve('/docs/big.docx');
    await flush();
    expect(seen).toEqual([[true, { path: '/docs/big.docx' }]]);
    loaded.resolve();
    await open;
    expect([held(), store.get().opening]).toEqual([false, null]);
    expect(store.get()).toMatchObject({ currentPath: '/docs/big.docx', dirty: false });
  });

  it.each([
    ['a cancelled choice', { pickDocumentToOpen: async () => null }, (flows: ReturnType<typeof setup>['flows']) => flows.handleOpen()],
    ['a failing dialog', { pickDocumentToOpen: () => Promise.reject('no dialog') }, (flows: ReturnType<typeof setup>['flows']) => flows.handleOpen()],
    ['a recent file that is gone', { pathExists: async () => false }, (flows: ReturnType<typeof setup>['flows']) => flows.handleOpenPath('/gone/a.md')],
    ['a failed load', { loadDocumentWithReport: () => Promise.reject('could not read') }, (flows: ReturnType<typeof setup>['flows']) => flows.handleOpen()],
  ])('%s gives the input back to the document that stays', async (_, ports, start) => {
    const { flows, store, held } = setup(ports as Partial<SessionPorts>);
    store.set({ currentPath: '/docs/a.md' });
    await start(flows);
    expect([held(), store.get().opening, store.get().currentPath]).toEqual([false, null, '/docs/a.md']);
  });
});

describe('Open and Open Recent', () => {
  it('a missing recent file leaves the list with its three-line message and the document untouched', async () => {
    const removed = vi.fn(async () => [{ path: '/docs/other.md', ts: 't' }]);
    const load = vi.fn();
    const { flows, store, alerts, emit } = setup({ removeRecentFile: removed, loadDocumentWithReport: load });
    store.set({ currentPath: '/docs/a.md' });
    emit('edit');
    await flows.handleOpenPath('/gone/report.folira');
    expect(removed).toHaveBeenCalledWith('/gone/report.folira');
    expect(alerts).toEqual([
      {
        title: 'File not found',
        message: 'report.folira is no longer at /gone/report.folira.\n\nIt has been removed from your recent files.',
        okLabel: 'OK',
      },
    ]);
    expect(load).not.toHaveBeenCalled();
    expect(store.get()).toMatchObject({ currentPath: '/docs/a.md', dirty: true, recentFiles: [{ path: '/docs/other.md' }] });
  });

  it('an unsupported extension asks with its dot kept; any other failure goes to the banner', async () => {
    const { flows, alerts, store } = setup({
      pathExists: async () => true,
      loadDocumentWithReport: async (path) => {
        throw new Error(path.endsWith('.xyz') ? 'Unsupported file extension: .xyz' : 'Unexpected token } in JSON');
      },
    });
    await flows.handleOpenPath('/docs/data.xyz');
    expect(alerts).toEqual([
      {
        title: 'Cannot open this file',
        message:
          'data.xyz is a .xyz file.\n\nFolira can open .folira, .docx, .md, .markdown, .txt, .rtf, .png, .jpg, .jpeg, .gif, .bmp, .webp, .tif, .tiff, .svg and .ico files.',
        okLabel: 'OK',
      },
    ]);
    await flows.handleOpenPath('/docs/broken.folira');
    expect(store.get()).toMatchObject({ error: 'Failed to open broken.folira: Unexpected token } in JSON', currentPath: null });
  });

  it("a file's notice belongs to the document on screen: it goes once another document opens, or New empties the window", async () => {
    const { flows, alerts, dismissals } = setup({
      pathExists: async () => true,
      loadDocumentWithReport: async (path) => {
        if (path.endsWith('.xyz')) throw new Error('Unsupported file extension: .xyz');
        return { record: null, leftOut: path.endsWith('.rtf') ? { onlyText: 1 } : null };
      },
    });
    await flows.handleOpenPath('/docs/first.rtf');
    await flows.handleOpenPath('/docs/data.xyz');
    const [first, refused] = dismissals;
    expect(alerts.map((alert) => alert.title)).toEqual(['Content left out', 'Cannot open this file']);
    expect([first!.aborted, refused!.aborted]).toEqual([false, false]);
    await flows.handleOpenPath('/docs/second.txt');
    expect([first!.aborted, refused!.aborted]).toEqual([true, true]);
    await flows.handleOpenPath('/docs/third.rtf');
    const third = dismissals[2]!;
    await flows.handleNew();
    expect([alerts.length, third.aborted]).toEqual([3, true]);
  });

  it('keeps the creation time of an opened .folira file for its next Save', async () => {
    const save = vi.fn(async () => undefined);
    const { flows, store } = setup({
      saveDocumentToPath: save,
      pathExists: async () => true,
      loadDocumentWithReport: async () => ({
        record: { v: 1, doc: { type: 'doc' }, meta: { createdAt: 'then', modifiedAt: 'then', app: 'x' } },
        leftOut: null,
      }),
    });
    await flows.handleOpenPath('/docs/kept.folira');
    expect(store.get().currentFoliraMeta).toEqual({ createdAt: 'then' });
    await flows.handleSave();
    expect(save).toHaveBeenCalledWith('/docs/kept.folira', expect.anything(), { createdAt: 'then' }, undefined);
  });

  it('a Word file that opened without some of its content says once what and how much was left out', async () => {
    const { flows, store, alerts } = setup({
      pathExists: async () => true,
      loadDocumentWithReport: async () => ({ record: null, leftOut: { largePictures: 2, comments: 1 } }),
    });
    await flows.handleOpenPath('/docs/album.docx');
    expect(store.get()).toMatchObject({ currentPath: '/docs/album.docx', dirty: false, error: null, leftOut: { largePictures: 2, comments: 1 } });
    expect(alerts).toEqual([
      {
        title: 'Content left out',
        message:
          'album.docx opened without some of what it holds:\n\n\u2022 1 comment\n\u2022 2 pictures too large to open (over 20 MB or too many pixels)\n\nThe rest of the document is open.',
        okLabel: 'OK',
      },
    ]);
  });
});

describe('start-up', () => {
  it('a recent list answered after a flow has updated it does not overwrite the newer list', async () => {
    const answer = deferred<{ path: string; ts: string }[]>();
    const { session, flows, store } = setup({ getRecentFiles: () => answer.promise });
    const starting = session.start();
    await flows.handleOpen();
    answer.resolve([]);
    await starting;
    expect(store.get().recentFiles).toEqual([{ path: '/docs/opened.folira', ts: '2026-12-17T10:00:00Z' }]);
  });
});

describe('fmtError', () => {
  class QuietError extends Error {
    name = 'QuietError';
  }
  const cyclic: Record<string, unknown> = {};
  cyclic.self = cyclic;
  it.each<[string, unknown, string]>([
    ['an error', new Error('boom'), 'boom'],
    ['an error without a message', new QuietError(''), 'QuietError'],
    ['a host text', 'could not read /x: gone (os error 2)', 'could not read /x: gone (os error 2)'],
    ['a record', { code: 1 }, '{"code":1}'],
    ['a cyclic record', cyclic, '[object Object]'],
    ['undefined', undefined, 'undefined'],
  ])('gives the text of %s', (_name, value, text) => {
    expect(fmtError(value)).toBe(text);
  });
});

describe('an open that fails says why in plain words', () => {
  class TooLarge extends Error {
    name = 'TooLargeToOpen';
  }
  it.each<[string, unknown, string]>([
    ['a host text', 'could not read /docs/x.folira: gone (os error 2)', 'could not read /docs/x.folira: gone (os error 2)'],
    ["a reader's own sentence", new Error('This Word file is damaged and cannot be opened.'), 'This Word file is damaged and cannot be opened.'],
    ["a reader's own kind of error", new TooLarge('This document is too large to open: 9 tables in tables.'), 'This document is too large to open: 9 tables in tables.'],
    ['an array too long', new RangeError('Invalid array length'), 'This file is damaged, or holds something this version of Folira cannot read.'],
    ['a stack overflow', new RangeError('Maximum call stack size exceeded'), 'This file is damaged, or holds something this version of Folira cannot read.'],
    ["the editor's unknown node", new RangeError('Unknown node type: script'), 'This file is damaged, or holds something this version of Folira cannot read.'],
    ['a value of the wrong kind', new TypeError("Cannot read properties of undefined (reading 'length')"), 'This file is damaged, or holds something this version of Folira cannot read.'],
    ['unreadable text', new SyntaxError('Unexpected end of JSON input'), 'This file is damaged, or holds something this version of Folira cannot read.'],
  ])('%s', async (_name, failure, message) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { flows, store } = setup({
      pathExists: async () => true,
      loadDocumentWithReport: async () => {
        throw failure;
      },
    });
    store.set({ currentPath: '/docs/kept.folira' });
    await flows.handleOpenPath('/docs/x.folira');
    expect(store.get()).toMatchObject({ error: `Failed to open x.folira: ${message}`, currentPath: '/docs/kept.folira' });
    expect(log.mock.calls).toEqual(message === failure || (failure instanceof Error && failure.message === message) ? [] : [['[QIRO Folira] open failed:', failure]]);
    log.mockRestore();
  });
});

describe('Save never writes over a file that lost content on opening, or one it cannot write, unasked', () => {
  const LEFT_OUT = { headersFooters: 2, comments: 1 };
  const QUESTION =
    'report.docx opened without some of what it holds:\n\n\u2022 2 headers and footers\n\u2022 1 comment\n\nSaving over it would remove these from the file for good.';

  async function openedWithLosses(answer: number | null, overrides: Partial<SessionPorts> = {}) {
    const session = setup(
      { pathExists: async () => true, loadDocumentWithReport: async () => ({ record: null, leftOut: LEFT_OUT }), ...overrides },
      { choose: answer },
    );
    await session.flows.handleOpenPath('/docs/report.docx');
    session.emit('edit');
    return session;
  }

  it.each([
    ['Cancel writes nothing and keeps the document as it was', null, [], true, LEFT_OUT],
    ['Replace writes over the file, and the next Save asks no more', 0, ['/docs/report.docx'], false, null],
  ])('the first Save asks, naming what would be lost; %s', async (_, answer, written, dirty, leftOut) => {
    const { flows, store, chooses, writes } = await openedWithLosses(answer);
    await flows.handleSave();
    expect(chooses).toEqual([
      {
        title: 'Save over the original?',
        message: QUESTION,
        choices: [{ label: 'Replace', destructive: true }, { label: 'Save As\u2026' }],
        cancelLabel: 'Cancel',
      },
    ]);
    expect(writes).toEqual(written);
    expect(store.get()).toMatchObject({ currentPath: '/docs/report.docx', dirty, leftOut });
    if (answer === 0) {
      await flows.handleSave();
      expect(chooses).toHaveLength(1);
      expect(writes).toEqual(['/docs/report.docx', '/docs/report.docx']);
    }
  });

  it('choosing Save As proposes the file name and leaves the original alone', async () => {
    const pick = vi.fn(async () => '/docs/report copy.docx');
    const { flows, store, writes, confirms } = await openedWithLosses(1, { pickDocumentToSaveAs: pick, pathExists: async (path) => path === '/docs/report.docx' });
    await flows.handleSave();
    expect(pick).toHaveBeenCalledWith('report.docx', '/docs');
    expect(confirms).toEqual([]);
    expect(writes).toEqual(['/docs/report copy.docx']);
    expect(store.get()).toMatchObject({ currentPath: '/docs/report copy.docx', dirty: false, leftOut: null });
  });

  it.each([[false], [true]])('Save As onto the open file itself asks first, naming the losses (replace: %s)', async (replace) => {
    const { flows, confirms, writes, store } = setup(
      { pathExists: async () => true, loadDocumentWithReport: async () => ({ record: null, leftOut: LEFT_OUT }), pickDocumentToSaveAs: async () => '/docs/report.docx' },
      { confirm: replace },
    );
    await flows.handleOpenPath('/docs/report.docx');
    await flows.handleSaveAs();
    expect(confirms).toEqual([
      { title: 'Replace existing file?', message: QUESTION, okLabel: 'Replace', cancelLabel: 'Cancel', destructive: true },
    ]);
    expect(writes).toEqual(replace ? ['/docs/report.docx'] : []);
    expect(store.get().leftOut).toEqual(replace ? null : LEFT_OUT);
  });

  it.each([
    ['/docs/scan.rtf', 'scan.folira'],
    ['/docs/photo.PNG', 'photo.folira'],
    ['/docs/notes.odt', 'notes.folira'],
  ])('a document opened from %s goes straight to Save As, proposing %s in its folder', async (opened, proposed) => {
    const pick = vi.fn(async () => null);
    const { flows, store, writes, chooses } = setup({ pickDocumentToSaveAs: pick });
    store.set({ currentPath: opened });
    await flows.handleSave();
    expect(pick).toHaveBeenCalledWith(proposed, '/docs');
    expect(chooses).toEqual([]);
    expect(writes).toEqual([]);
    expect(store.get()).toMatchObject({ currentPath: opened, error: null });
  });

  it("a Word file that lost only what every Word file loses opens without a notice, and the first Save asks, naming that", async () => {
    const { flows, alerts, chooses, writes } = setup(
      { pathExists: async () => true, loadDocumentWithReport: async () => ({ record: null, leftOut: { wordLayout: 1 } }) },
      { choose: 0 },
    );
    await flows.handleOpenPath('/docs/letter.docx');
    expect(alerts).toEqual([]);
    await flows.handleSave();
    await flows.handleSave();
    expect(chooses.map((question) => question.message)).toEqual([
      "letter.docx opened without some of what it holds:\n\n\u2022 Word's page setup, styles and the formatting Folira does not hold (such as colours, spacing and indents)\n\n" +
        'Saving over it would remove these from the file for good.',
    ]);
    expect(writes).toEqual(['/docs/letter.docx', '/docs/letter.docx']);
  });

  it('New forgets what the last file lost', async () => {
    const { flows, store } = await openedWithLosses(null);
    store.set({ dirty: false });
    await flows.handleNew();
    expect(store.get().leftOut).toBeNull();
  });
});

describe('what an opened file held beside its document', () => {
  const FRONT_MATTER = { frontMatter: '---\ntitle: Notes\n---\n' };

  it('is written back by Save and Save As, and forgotten by New', async () => {
    const save = vi.fn<SessionPorts['saveDocumentToPath']>(async () => undefined);
    const { flows, store } = setup({
      loadDocumentWithReport: async () => ({ record: null, leftOut: null, aside: FRONT_MATTER }),
      pickDocumentToOpen: async () => '/docs/notes.md',
      pickDocumentToSaveAs: async () => '/docs/copy.md',
      saveDocumentToPath: save,
    });
    await flows.handleOpen();
    expect(store.get().aside).toEqual(FRONT_MATTER);
    await flows.handleSave();
    await flows.handleSaveAs();
    await flows.handleNew();
    store.set({ currentPath: '/docs/later.md' });
    await flows.handleSave();
    expect(save.mock.calls.map(([path, , , aside]) => [path, aside])).toEqual([
      ['/docs/notes.md', FRONT_MATTER],
      ['/docs/copy.md', FRONT_MATTER],
      ['/docs/later.md', undefined],
    ]);
  });
});
