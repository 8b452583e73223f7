import { describe, expect, test, vi } from 'vitest';
import { pickDocumentToOpen, pickDocumentToSaveAs } from './dialogs';
import { OPEN_FILTERS, SAVE_FILTERS } from './formats';
import { useFakeHost } from '../testing/fake-host';
import { clearRecentFiles, getLastDir, rememberLastDir, setCurrentPath } from './host-commands';
import { openBrowserPrintDialog } from './print';
import { setContentDeferred } from './deferred-content';
import { fakeEditor } from '../testing/fake-host';

const host = useFakeHost();

describe('pickDocumentToOpen', () => {
  test.each([
    ['a remembered folder is the default path', () => 'C:\\docs', { defaultPath: 'C:\\docs' }],
    ['no folder: no default path', () => null, {}],
    ['a failed lookup: no default path', () => Promise.reject('could not resolve app data dir: x'), {}],
  ])('%s', async (_, lastDir, extra) => {
    host.on('last_dir_get', lastDir);
    host.on('plugin:dialog|open', () => 'C:\\docs\\a.folira');
    expect(await pickDocumentToOpen()).toBe('C:\\docs\\a.folira');
    expect(host.calls).toEqual([
      { name: 'last_dir_get', args: { extension: '.folira' } },
      { name: 'plugin:dialog|open', args: { options: { multiple: false, directory: false, filters: OPEN_FILTERS, ...extra } } },
    ]);
  });

  test.each([[null], [undefined], [['a', 'b']]])('a cancelled dialog (%j) gives null', async (answer) => {
    host.on('last_dir_get', () => null);
    host.on('plugin:dialog|open', () => answer);
    expect(await pickDocumentToOpen()).toBeNull();
  });

  test('a failing dialog passes its error through', async () => {
    host.on('last_dir_get', () => null);
    host.on('plugin:dialog|open', () => Promise.reject('dialog failed'));
    await expect(pickDocumentToOpen()).rejects.toBe('dialog failed');
  });
});

describe('pickDocumentToSaveAs', () => {
  test.each([
    ['C:\\docs\\', 'C:\\docs\\Untitled.folira'],
    ['/home/me', '/home/me/Untitled.folira'],
    [null, 'Untitled.folira'],
  ])('without an open document, the last folder %j gives the default path %s', async (dir, defaultPath) => {
    host.on('last_dir_get', () => dir);
    host.on('plugin:dialog|save', () => null);
    expect(await pickDocumentToSaveAs('Untitled.folira')).toBeNull();
    expect(host.calls[1]).toEqual({
      name: 'plugin:dialog|save',
      args: { options: { defaultPath, filters: SAVE_FILTERS, reportFilter: true, confirmOverwrite: false, selectedFilter: 1 } },
    });
  });

  test("the open document's folder comes before the last folder", async () => {
    host.on('last_dir_get', () => '/home/me/last');
    host.on('plugin:dialog|save', () => null);
    await pickDocumentToSaveAs('notes.md', '/home/me/notes');
    expect(host.calls).toEqual([
      {
        name: 'plugin:dialog|save',
        args: { options: { defaultPath: '/home/me/notes/notes.md', filters: SAVE_FILTERS, reportFilter: true, confirmOverwrite: false, selectedFilter: 3 } },
      },
    ]);
  });

  test.each([
    ['letter.docx', 2],
    ['notes.md', 3],
    ['notes.markdown', undefined],
    ['scan.rtf', undefined],
  ])('the proposed name %s selects the filter %j', async (name, selectedFilter) => {
    host.on('last_dir_get', () => null);
    host.on('plugin:dialog|save', () => null);
    await pickDocumentToSaveAs(name);
    expect(host.calls[1].args).toEqual({
      options: { defaultPath: name, filters: SAVE_FILTERS, reportFilter: true, confirmOverwrite: false, ...(selectedFilter ? { selectedFilter } : {}) },
    });
    if (selectedFilter) expect(SAVE_FILTERS[selectedFilter].extensions).toContain(name.slice(name.lastIndexOf('.') + 1));
  });

  test.each([
    ['a typed extension stays whatever the filter', { path: '/d/a.txt', filter: 2 }, '/d/a.txt'],
    ['no extension takes the Word filter\'s', { path: '/d/report', filter: 2 }, '/d/report.docx'],
    ['no extension takes the Markdown filter\'s', { path: '/d/report', filter: 3 }, '/d/report.md'],
    ['no extension under All files is the own format', { path: '/d/report', filter: 0 }, '/d/report.folira'],
    ['no filter reported is the own format', { path: '/d/report', filter: null }, '/d/report.folira'],
    ['a lone final dot counts as no extension', { path: '/d/draft.', filter: 4 }, '/d/draft.txt'],
    ['a dot in a folder name is no extension', { path: '/d/v1.2/notes', filter: 0 }, '/d/v1.2/notes.folira'],
    ['a leading dot is no extension', { path: '/d/.notes', filter: 1 }, '/d/.notes.folira'],
    ['a leading dot before a saved extension is none either', { path: '/d/.md', filter: 0 }, '/d/.md.folira'],
    ['a dotted ending that is no extension takes the filter\'s', { path: '/d/Minutes 18.12', filter: 1 }, '/d/Minutes 18.12.folira'],
    ['the same under the Markdown filter', { path: '/d/Minutes 18.12', filter: 3 }, '/d/Minutes 18.12.md'],
    ['an extension the program opens but cannot write is none', { path: '/d/scan.rtf', filter: 0 }, '/d/scan.rtf.folira'],
    ['a saved extension in capitals stays', { path: '/d/NOTES.MARKDOWN', filter: 1 }, '/d/NOTES.MARKDOWN'],
    ['cancelled', null, null],
    ['a bare path is taken as it is', '/d/a.txt', '/d/a.txt'],
    ['an answer of another form is taken for a cancel', { path: 3 }, null],
  ])('%s', async (_, answer, path) => {
    host.on('last_dir_get', () => null);
    host.on('plugin:dialog|save', () => answer);
    expect(await pickDocumentToSaveAs('Untitled.folira')).toBe(path);
  });
});

describe('host command wrappers', () => {
  test('rememberLastDir sends nothing for an empty folder and swallows failures', async () => {
    host.on('last_dir_set', () => Promise.reject('could not write last dirs: full'));
    await rememberLastDir('md', '');
    expect(host.calls).toEqual([]);
    await expect(rememberLastDir('md', 'C:\\x')).resolves.toBeUndefined();
    expect(host.calls).toEqual([{ name: 'last_dir_set', args: { extension: 'md', dir: 'C:\\x' } }]);
  });

  test('getLastDir answers null on failure', async () => {
    await expect(getLastDir('folira')).resolves.toBeNull();
  });

  test('other wrappers pass the host error text through unchanged', async () => {
    host.on('recent_files_clear', () => Promise.reject('could not write recent files: x'));
    await expect(clearRecentFiles()).rejects.toBe('could not write recent files: x');
    host.on('set_current_path', () => null);
    await setCurrentPath(null);
    expect(host.calls.at(-1)).toEqual({ name: 'set_current_path', args: { path: null } });
  });
});

test('setContentDeferred swaps in a later task, not at once', async () => {
  const editor = fakeEditor();
  const done = setContentDeferred(editor, '<p>x</p>');
  expect(editor.loads).toEqual([]);
  await done;
  expect(editor.loads).toEqual(['<p>x</p>']);
});

test('openBrowserPrintDialog calls the page print', async () => {
  const print = vi.spyOn(window, 'print').mockImplementation(() => {});
  await openBrowserPrintDialog();
  expect(print).toHaveBeenCalledOnce();
});
