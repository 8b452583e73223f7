import { describe, expect, test } from 'vitest';
import { mountRealEditor } from '../testing/mount-editor';
import { checkFoliraTree, DamagedFoliraDocument, DOCUMENT_MARK_TYPES, DOCUMENT_NODE_TYPES } from './folira-tree';

const paragraph = (...content: unknown[]) => ({ type: 'paragraph', content });
const doc = (...content: unknown[]) => ({ type: 'doc', content });
const text = (value: unknown, marks?: unknown) => ({ type: 'text', text: value, ...(marks === undefined ? {} : { marks }) });
const damaged = (why: string) => `This QIRO Folira document is damaged: ${why}.`;
const unknown = (what: string, type: string) =>
  `This QIRO Folira document is damaged or comes from a newer version: it holds ${what} of a kind this version does not know (${type}).`;

describe('checkFoliraTree', () => {
  test('knows exactly the kinds of node and mark of the editor', () => {
    const schema = mountRealEditor().raw.schema;
    expect([...DOCUMENT_NODE_TYPES].sort()).toEqual(Object.keys(schema.nodes).sort());
    expect([...DOCUMENT_MARK_TYPES].sort()).toEqual(Object.keys(schema.marks).sort());
  });

  test('takes a document of every kind of node and mark, each mark once on a text', () => {
    const marks = [...DOCUMENT_MARK_TYPES].map((type) => ({ type }));
    expect(() => checkFoliraTree(doc(paragraph(text('a', marks)), { type: 'pageBreak' }, { type: 'horizontalRule', attrs: null }))).not.toThrow();
  });

  test.each<[string, unknown, string]>([
    ['an unknown node', doc({ type: 'script', content: [] }), unknown('content', '"script"')],
    ['an unknown mark', doc(paragraph(text('a', [{ type: 'blink' }]))), unknown('formatting', '"blink"')],
    ['a long unknown name, cut short', doc({ type: 'x'.repeat(100) }), unknown('content', `"${'x'.repeat(40)}\u2026"`)],
    ['a node named like an object member', doc({ type: 'constructor' }), unknown('content', '"constructor"')],
    ['an empty text', doc(paragraph(text(''))), damaged('a piece of its text is empty')],
    ['a text without text', doc(paragraph({ type: 'text' })), damaged('a piece of its text is empty')],
    ['a text with content', doc(paragraph({ type: 'text', text: 'a', content: [] })), damaged('part of its content is not laid out as a document')],
    ['the same mark twice', doc(paragraph(text('a', [{ type: 'bold' }, { type: 'italic' }, { type: 'bold' }]))), damaged('a piece of its text carries the same formatting more than once')],
    ['100,000 marks on one text', doc(paragraph(text('a', Array.from({ length: 100000 }, () => ({ type: 'bold' }))))), damaged('a piece of its text carries the same formatting more than once')],
    ['marks that are no list', doc(paragraph(text('a', 'bold'))), damaged('the formatting of a piece of its text is not a list')],
    ['a mark without a kind', doc(paragraph(text('a', [{}]))), damaged('a piece of its text has formatting without a kind')],
    ['content that is no list', doc({ type: 'paragraph', content: 'abc' }), damaged('part of its content is not laid out as a document')],
    ['a child that is no node', doc(paragraph(null)), damaged('part of its content is not laid out as a document')],
    ['a node without a kind', doc({ content: [] }), damaged('part of its content is not laid out as a document')],
    ['settings that are no record', doc({ type: 'heading', attrs: [2] }), damaged('the settings of part of its content are not readable')],
  ])('refuses %s with a plain sentence', (_name, tree, message) => {
    expect(() => checkFoliraTree(tree)).toThrow(new DamagedFoliraDocument(message));
  });

  test('walks a tree nested 200,000 deep without running out of stack', () => {
    let node: unknown = paragraph(text('deep'));
    for (let i = 0; i < 200000; i++) node = { type: 'blockquote', content: [node] };
    expect(() => checkFoliraTree(doc(node))).not.toThrow();
    let bad: unknown = { type: 'script' };
    for (let i = 0; i < 200000; i++) bad = { type: 'blockquote', content: [bad] };
    expect(() => checkFoliraTree(doc(bad))).toThrow(DamagedFoliraDocument);
  });
});
