import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { parseFoliraDoc, type DocNode } from '../conversions';
import { unzipDocx } from '../testing/ooxml';
import { fakeEditor, useFakeHost } from '../testing/fake-host';
import { saveDocumentToPath } from './save-document';

const host = useFakeHost();
const TREE: DocNode = { type: 'doc', content: [{ type: 'heading', attrs: { level: 2 }, content: [{ type: 'text', text: 'Title' }] }] };

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date('2026-01-02T03:04:05.678Z'));
  for (const name of ['write_folira_file', 'write_docx_file', 'write_text_file']) host.on(name, () => null);
});
afterEach(() => vi.useRealTimers());

describe('saveDocumentToPath', () => {
  test('.folira: the JSON text with the kept creation time', async () => {
    await saveDocumentToPath('C:\\d\\a.FOLIRA', fakeEditor(TREE), { createdAt: '2020-01-01T00:00:00.000Z' });
    const [{ name, args }] = host.calls;
    expect(name).toBe('write_folira_file');
    expect(args.path).toBe('C:\\d\\a.FOLIRA');
    const text = args.contents as string;
    expect(text.startsWith('{\n  "v": 1,\n  "doc": {')).toBe(true);
    expect(text.endsWith('}')).toBe(true);
    expect(parseFoliraDoc(text).meta).toEqual({ createdAt: '2020-01-01T00:00:00.000Z', modifiedAt: '2026-01-02T03:04:05.678Z', app: `QIRO Folira ${__APP_VERSION__}` });
  });

  test('.docx: the package as bytes that travel raw', async () => {
    await saveDocumentToPath('out.docx', fakeEditor(TREE), { createdAt: 'ignored' });
    const [{ name, args }] = host.calls;
    expect(name).toBe('write_docx_file');
    const contents = args.contents as Uint8Array;
    expect(contents).toBeInstanceOf(Uint8Array);
    expect((await unzipDocx(contents)).get('word/document.xml')).toContain('Title');
  });

  test.each([
    ['notes.md', '## Title\n'],
    ['notes.markdown', '## Title\n'],
    ['notes.txt', 'Title\n'],
  ])('%s is written as text', async (path, contents) => {
    await saveDocumentToPath(path, fakeEditor(TREE));
    expect(host.calls).toEqual([{ name: 'write_text_file', args: { path, contents } }]);
  });

  test.each([
    ['letter.rtf', '.rtf'],
    ['photo.png', '.png'],
    ['noextension', '.'],
  ])('%s cannot be saved and nothing is sent', async (path, shown) => {
    await expect(saveDocumentToPath(path, fakeEditor(TREE))).rejects.toThrow(`Unsupported file extension for save: ${shown}`);
    expect(host.calls).toEqual([]);
  });

  test('a conversion failure writes nothing', async () => {
    const broken: DocNode = { type: 'doc', content: [{ type: 'paragraph', content: [{ type: 'image', attrs: { src: 'data:image/png;base64,%%%' } }] }] };
    await expect(saveDocumentToPath('out.docx', fakeEditor(broken))).rejects.toThrow();
    expect(host.calls).toEqual([]);
  });

  test('a failed write passes the host text through', async () => {
    host.on('write_text_file', () => Promise.reject('could not write x.md: denied (os error 5)'));
    await expect(saveDocumentToPath('x.md', fakeEditor(TREE))).rejects.toBe('could not write x.md: denied (os error 5)');
  });
});
