import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { DamagedFoliraDocument } from './folira-tree';
import { buildFoliraDoc, parseFoliraDoc, serializeFoliraDoc, serializeFoliraDocInSlices, type FoliraDoc } from './folira';
import type { DocNode } from './document-tree';

const editorOf = (doc: DocNode) => ({ getJSON: () => doc });

describe('buildFoliraDoc and the file text', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date('2026-12-14T20:13:05.042Z'));
  });
  afterEach(() => vi.useRealTimers());

  test('a small document is written with two-space indentation, member order and no final newline', () => {
    const doc: DocNode = {
      type: 'doc',
      content: [
        { type: 'heading', attrs: { textAlign: null, level: 1 }, content: [{ type: 'text', text: 'Hi "you"' }] },
        { type: 'paragraph', attrs: { textAlign: null } },
      ],
    };
    const text = serializeFoliraDoc(buildFoliraDoc(editorOf(doc)));
    expect(text).toBe(
      [
        '{',
        '  "v": 1,',
        '  "doc": {',
        '    "type": "doc",',
        '    "content": [',
        '      {',
        '        "type": "heading",',
        '        "attrs": {',
        '          "textAlign": null,',
        '          "level": 1',
        '        },',
        '        "content": [',
        '          {',
        '            "type": "text",',
        '            "text": "Hi \\"you\\""',
        '          }',
        '        ]',
        '      },',
        '      {',
        '        "type": "paragraph",',
        '        "attrs": {',
        '          "textAlign": null',
        '        }',
        '      }',
        '    ]',
        '  },',
        '  "meta": {',
        '    "createdAt": "2026-12-14T20:13:05.042Z",',
        '    "modifiedAt": "2026-12-14T20:13:05.042Z",',
        `    "app": "QIRO Folira ${__APP_VERSION__}"`,
        '  }',
        '}',
      ].join('\n'),
    );
  });

  test('strings escape only quotes, backslashes, control characters and lone surrogates', () => {
    const text = 'q" b\\ \b\f\n\r\t \u0001\u001f é € \u{1F600} \u2028 \ud800 <>&';
    const written = serializeFoliraDoc(buildFoliraDoc(editorOf({ type: 'text', text })));
    expect(written).toContain(
      '"text": "q\\" b\\\\ \\b\\f\\n\\r\\t \\u0001\\u001f é € \u{1F600} \u2028 \\ud800 <>&"',
    );
    expect(parseFoliraDoc(written).doc.text).toBe(text);
  });

  test.each([
    ['no existing meta', undefined, '2026-12-14T20:13:05.042Z'],
    ['a kept creation time', { createdAt: '2020-01-02T03:04:05.006Z' }, '2020-01-02T03:04:05.006Z'],
    ['a creation time not in ISO form', { createdAt: 'yesterday' }, 'yesterday'],
    ['an empty creation time', { createdAt: '' }, ''],
    ['a null creation time', { createdAt: null }, '2026-12-14T20:13:05.042Z'],
    ['meta without a creation time', {}, '2026-12-14T20:13:05.042Z'],
  ])('%s', (_, existing, createdAt) => {
    const record = buildFoliraDoc(editorOf({ type: 'doc' }), existing);
    expect(record.meta).toEqual({ createdAt, modifiedAt: '2026-12-14T20:13:05.042Z', app: `QIRO Folira ${__APP_VERSION__}` });
    expect(Object.keys(record)).toEqual(['v', 'doc', 'meta']);
  });

  test('a second save keeps the creation time and moves the modification time', () => {
    const first = parseFoliraDoc(serializeFoliraDoc(buildFoliraDoc(editorOf({ type: 'doc' }))));
    vi.setSystemTime(new Date('2026-12-15T08:00:00.000Z'));
    const second = buildFoliraDoc(editorOf({ type: 'doc' }), first.meta);
    expect(second.meta.createdAt).toBe('2026-12-14T20:13:05.042Z');
    expect(second.meta.modifiedAt).toBe('2026-12-15T08:00:00.000Z');
  });
});

describe('serializeFoliraDocInSlices', () => {
  const meta = { createdAt: 'then', modifiedAt: 'now', app: 'QIRO Folira' };
  const record = (doc: unknown, extra: object = {}) => ({ v: 1, doc, meta, ...extra }) as FoliraDoc;
  const paragraph = (text: string) => ({ type: 'paragraph', attrs: { textAlign: null }, content: [{ type: 'text', text }] });
  const escapes = 'q" b\\ \b\f\n\r\t \u0001 é \u{1F600} \u2028 \ud800 <>&';

  test.each([
    ['a document of blocks', record({ type: 'doc', content: [paragraph('one'), { type: 'horizontalRule' }, paragraph('two')] })],
    ['text that needs escapes', record({ type: 'doc', content: [paragraph(escapes), paragraph('line\nfeed')] })],
    ['nested blocks', record({ type: 'doc', content: [{ type: 'bulletList', content: [{ type: 'listItem', content: [paragraph('x')] }] }] })],
    ['an empty document', record({ type: 'doc', content: [] })],
    ['a document without content', record({ type: 'doc' })],
    ['a doc that is no object', record('text')],
    ['blocks that JSON cannot write', record({ type: 'doc', content: [undefined, () => 1, paragraph('a'), null] })],
    ['a marker-like text', record({ type: 'doc', content: [paragraph('\u0000folira-blocks\u0000')] }, { meta: { createdAt: '\u0000folira-blocks\u0000' } })],
  ])('writes %s exactly as the whole-record writer', async (_name, value) => {
    expect(await serializeFoliraDocInSlices(value)).toBe(serializeFoliraDoc(value));
  });

  test('hands the page back between slices', async () => {
    const value = record({ type: 'doc', content: Array.from({ length: 50 }, (_, i) => paragraph(`block ${i}`)) });
    let turns = 0;
    const counting = setInterval(() => (turns += 1), 0);
    const text = await serializeFoliraDocInSlices(value, 0);
    clearInterval(counting);
    expect(text).toBe(serializeFoliraDoc(value));
    expect(turns).toBeGreaterThan(10);
  });
});

describe('parseFoliraDoc', () => {
  test.each([
    ['{"v":"1","doc":{}}', '1'],
    ['{"v":2,"doc":{}}', '2'],
    ['{"v":1.5,"doc":{}}', '1.5'],
    ['{"v":true,"doc":{}}', 'true'],
    ['{"v":null,"doc":{}}', 'null'],
    ['{"doc":{}}', 'undefined'],
    ['[1]', 'undefined'],
    ['7', 'undefined'],
    ['"v"', 'undefined'],
    ['null', 'undefined'],
  ])('%s is refused as version %s', (text, shown) => {
    expect(() => parseFoliraDoc(text)).toThrow(`Unsupported .folira version: ${shown}. This build reads v1 only.`);
  });

  test.each(['{"v":1}', '{"v":1,"doc":null}', '{"v":1,"doc":false}', '{"v":1,"doc":0}', '{"v":1,"doc":""}', '{"v":1,"doc":"x"}'])(
    '%s is refused as malformed',
    (text) => expect(() => parseFoliraDoc(text)).toThrow('Malformed .folira file: missing `doc` field.'),
  );

  test.each(['{"v":1.0,"doc":{"type":"doc"}}', '{"v":1,"doc":{"type":"doc","content":[]}}'])('%s is accepted', (text) => {
    expect(parseFoliraDoc(text).v).toBe(1);
  });

  test.each(['{"v":1,"doc":{}}', '{"v":1,"doc":[]}'])('%s is refused as damaged: its document has no kind', (text) => {
    expect(() => parseFoliraDoc(text)).toThrow('This QIRO Folira document is damaged: part of its content is not laid out as a document.');
  });

  test('the parsed value comes back unchanged, unknown members and a missing meta included', () => {
    const parsed = parseFoliraDoc('{"v":1,"doc":{"type":"doc"},"extra":[1,2]}');
    expect(parsed).toEqual({ v: 1, doc: { type: 'doc' }, extra: [1, 2] });
    expect(Object.keys(buildFoliraDoc(editorOf(parsed.doc), parsed.meta))).toEqual(['v', 'doc', 'meta']);
  });

  test.each([['not json'], ['\uFEFF{"v":1,"doc":{}}'], ['']])('invalid JSON %j fails with a sentence saying the file is damaged', (text) => {
    expect(() => parseFoliraDoc(text)).toThrow(
      new DamagedFoliraDocument('This file is damaged or is not a QIRO Folira document: its text cannot be read as one.'),
    );
  });
});
