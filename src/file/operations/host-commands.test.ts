import { describe, expect, test } from 'vitest';
import { COMMANDS, type CommandName } from '../../host/commands';
import { ANSWER_CHECKS, ARGUMENT_CHECKS, useFakeHost } from '../testing/fake-host';
import * as wrappers from './host-commands';

const host = useFakeHost();

const SAMPLE_ANSWERS = {
  null: null,
  boolean: true,
  string: 'text',
  'string | null': 'C:\\docs',
  bytes: [0, 7, 255],
  'RecentEntry[]': [{ path: 'C:\\docs\\a.folira', ts: '2026-01-02T03:04:05Z' }],
} as const;

// Each wrapper, the command it must send, and a call of it.
const CALLS: [keyof typeof wrappers, CommandName, () => Promise<unknown>][] = [
  ['getRecentFiles', 'recent_files_get', () => wrappers.getRecentFiles()],
  ['addRecentFile', 'recent_files_add', () => wrappers.addRecentFile('C:\\a.folira')],
  ['removeRecentFile', 'recent_files_remove', () => wrappers.removeRecentFile('C:\\a.folira')],
  ['clearRecentFiles', 'recent_files_clear', () => wrappers.clearRecentFiles()],
  ['setCurrentPath', 'set_current_path', () => wrappers.setCurrentPath(null)],
  ['getCurrentPath', 'get_current_path', () => wrappers.getCurrentPath()],
  ['getLastDir', 'last_dir_get', () => wrappers.getLastDir('docx')],
  ['rememberLastDir', 'last_dir_set', () => wrappers.rememberLastDir('docx', 'C:\\docs')],
  ['readFoliraFile', 'read_folira_file', () => wrappers.readFoliraFile('a.folira')],
  ['readTextDocumentFile', 'read_docx_file', () => wrappers.readTextDocumentFile('a.md')],
  ['readDocxFile', 'read_docx_file', () => wrappers.readDocxFile('a.docx')],
  ['readImageFile', 'read_image_file', () => wrappers.readImageFile('a.png')],
  ['writeFoliraFile', 'write_folira_file', () => wrappers.writeFoliraFile('a.folira', '{}')],
  ['writeTextFile', 'write_text_file', () => wrappers.writeTextFile('a.md', '# A')],
  ['writeDocxFile', 'write_docx_file', () => wrappers.writeDocxFile('a.docx', new Uint8Array([80, 75]))],
  ['pathExists', 'path_exists', () => wrappers.pathExists('a.folira')],
  ['openUrl', 'open_url', () => wrappers.openUrl('https://example.invalid/')],
];

describe("the host's command manifest", () => {
  test('names only argument and answer types the page knows', () => {
    for (const [name, spec] of Object.entries(COMMANDS)) {
      for (const type of Object.values(spec.args)) expect(Object.keys(ARGUMENT_CHECKS), name).toContain(type);
      expect(Object.keys(ANSWER_CHECKS), name).toContain(spec.answer);
    }
  });

  test('every wrapper has a row in this table', () => {
    const functions = Object.entries(wrappers).filter(([, value]) => typeof value === 'function').map(([name]) => name);
    expect(CALLS.map(([name]) => name).sort()).toEqual(functions.sort());
  });

  test.each(CALLS)('%s sends %s with exactly its keys and passes its answer on', async (_, command, call) => {
    const spec = COMMANDS[command];
    host.on(command, () => SAMPLE_ANSWERS[spec.answer]);
    const answer = await call();
    expect(host.namesCalled()).toEqual([command]);
    expect(Object.keys(host.calls[0].args)).toEqual(Object.keys(spec.args));
    // The application's byte readers only want the bytes, so they ask for them as a Uint8Array.
    if (spec.answer === 'bytes') expect(answer).toEqual(Uint8Array.from(SAMPLE_ANSWERS.bytes));
    else if (spec.answer !== 'null') expect(answer).toEqual(SAMPLE_ANSWERS[spec.answer]);
  });
});
