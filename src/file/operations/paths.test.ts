import { describe, expect, test } from 'vitest';
import { basenameNoExt, basenameOf, buildTitle, dirnameOf, getExtension, joinPath } from './paths';

describe('getExtension', () => {
  test.each([
    ['C:\\docs\\letter.folira', 'folira'],
    ['C:\\docs\\REPORT.DOCX', 'docx'],
    ['notes.tar.md', 'md'],
    ['C:\\docs\\readme', ''],
    ['C:\\docs\\trailing.', ''],
    ['C:\\notes.old\\readme', 'old\\readme'],
    ['/home/a/.folira', 'folira'],
    ['', ''],
  ])('%s -> %s', (path, ext) => expect(getExtension(path)).toBe(ext));
});

describe('basenameOf and basenameNoExt', () => {
  test.each([
    ['C:\\docs\\letter.docx', 'letter.docx', 'letter'],
    ['/home/a/notes.tar.md', 'notes.tar.md', 'notes.tar'],
    ['C:/mixed\\sep/file.txt', 'file.txt', 'file'],
    ['plain', 'plain', 'plain'],
    ['C:\\docs\\', '', ''],
    ['C:\\docs\\.folira', '.folira', '.folira'],
    ['name.', 'name.', 'name'],
  ])('%s', (path, base, noExt) => {
    expect(basenameOf(path)).toBe(base);
    expect(basenameNoExt(path)).toBe(noExt);
  });
});

describe('dirnameOf', () => {
  test.each([
    ['C:\\docs\\letter.docx', 'C:\\docs'],
    ['/home/a/b.md', '/home/a'],
    ['C:/mixed\\sep/file.txt', 'C:/mixed\\sep'],
    ['letter.docx', ''],
    ['/letter.docx', ''],
    ['C:\\letter.docx', 'C:'],
  ])('%s -> %s', (path, dir) => expect(dirnameOf(path)).toBe(dir));
});

describe('joinPath', () => {
  test.each([
    ['', 'a.folira', 'a.folira'],
    ['C:\\', 'a.folira', 'C:\\a.folira'],
    ['C:\\docs', 'a.folira', 'C:\\docs\\a.folira'],
    ['C:\\docs\\', 'a.folira', 'C:\\docs\\a.folira'],
    ['/home/a', 'b.md', '/home/a/b.md'],
    ['/home/a/', 'b.md', '/home/a/b.md'],
    ['C:/forward/only', 'x.txt', 'C:/forward/only/x.txt'],
    ['C:\\mixed/dir/', 'x.txt', 'C:\\mixed/dir\\x.txt'],
  ])('%s + %s', (dir, name, joined) => expect(joinPath(dir, name)).toBe(joined));
});

describe('buildTitle', () => {
  test.each([
    [null, false, 'Untitled \u2014 QIRO Folira'],
    ['', true, 'Untitled \u2022 \u2014 QIRO Folira'],
    ['C:\\docs\\letter.docx', true, 'letter \u2022 \u2014 QIRO Folira'],
    ['C:\\docs\\letter.docx', false, 'letter \u2014 QIRO Folira'],
    ['C:\\docs\\.folira', false, '.folira \u2014 QIRO Folira'],
  ])('%s dirty=%s', (path, dirty, title) => expect(buildTitle(path, dirty)).toBe(title));
});
