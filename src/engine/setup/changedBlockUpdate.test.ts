/// <reference types="node" />
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Node as PMNode } from '@tiptap/pm/model';
import { TextSelection } from '@tiptap/pm/state';
import type { EditorView } from '@tiptap/pm/view';
import { mountForTest, t } from '../testing/mountForTest';
import { describesDocumentAsExpected } from './changedBlockUpdate';
import type { DocumentTree, FoliraEditor } from '.';
import packageJson from '../../../package.json';

afterEach(() => vi.restoreAllMocks());

const REPOSITORY_ROOT = join(dirname(fileURLToPath(import.meta.url)), '../../..');

const cell = (type: string, text: string): DocumentTree => ({ type, content: [t.p(t.text(text))] });
const row = (type: string, ...texts: string[]): DocumentTree => ({ type: 'tableRow', content: texts.map((text) => cell(type, text)) });
const listItem = (text: string): DocumentTree => ({ type: 'listItem', content: [t.p(t.text(text))] });

/** Twenty paragraphs, two of them alike, around a heading, a list and a table. */
const sample = t.doc(
  ...Array.from({ length: 8 }, (_, i) => t.p(t.text(`Paragraph ${i} with `), t.text('bold', 'bold'), t.text(' words'))),
  t.h(2, 'A heading'),
  t.p(t.text('Twice the same')),
  t.p(t.text('Twice the same')),
  { type: 'bulletList', content: [listItem('first item'), listItem('second item')] },
  { type: 'table', content: [row('tableHeader', 'A', 'B'), row('tableCell', 'one', 'two')] },
  ...Array.from({ length: 8 }, (_, i) => t.p(t.text(`Closing paragraph ${i}`))),
);

/** The start of the text of the first block (at any depth) holding the text. */
function textPos(editor: FoliraEditor, text: string): number {
  let found = -1;
  editor.raw.state.doc.descendants((node, pos) => {
    if (found < 0 && node.isText && node.text!.includes(text)) found = pos + node.text!.indexOf(text);
    return found < 0;
  });
  if (found < 0) throw new Error(`no text ${text}`);
  return found;
}

/** The drawing a fresh view makes of the same document and selection. */
function freshDrawing(editor: FoliraEditor): string {
  const fresh = mountForTest({ initialContent: editor.getJSON() });
  const { from, to } = editor.getSelection();
  fresh.raw.view.dispatch(fresh.raw.state.tr.setSelection(TextSelection.create(fresh.raw.state.doc, from, to)));
  return fresh.raw.view.dom.innerHTML;
}

const insertAt = (text: string, where: string) => (view: EditorView, editor: FoliraEditor) =>
  view.dispatch(view.state.tr.insertText(text, textPos(editor, where)));

describe('updating the drawing of the one block an edit changed', () => {
  it.each<[string, (view: EditorView, editor: FoliraEditor) => void]>([
    ['typing into a paragraph', insertAt('typed ', 'Paragraph 4')],
    ['typing where the cursor stands', (view, editor) => {
      const at = textPos(editor, 'Closing paragraph 5') + 3;
      view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, at)));
      for (const character of 'typed') view.dispatch(view.state.tr.insertText(character));
    }],
    ['typing into one of two equal paragraphs', insertAt('typed ', 'Twice')],
    ['typing into a list item', insertAt('typed ', 'second item')],
    ['typing into a table cell', insertAt('typed ', 'two')],
    ['typing into the first and the last block', (view, editor) => {
      insertAt('x', 'Paragraph 0')(view, editor);
      insertAt('y', 'Closing paragraph 7')(view, editor);
    }],
    ['deleting inside a paragraph', (view, editor) => {
      const from = textPos(editor, 'with');
      view.dispatch(view.state.tr.delete(from, from + 5));
    }],
    ['making words bold', (view, editor) => {
      const from = textPos(editor, 'Closing paragraph 3');
      view.dispatch(view.state.tr.addMark(from, from + 7, view.state.schema.marks.bold.create()));
    }],
    ['splitting a paragraph', (view, editor) => view.dispatch(view.state.tr.split(textPos(editor, 'with') + 2))],
    ['joining two paragraphs', (view, editor) => view.dispatch(view.state.tr.delete(textPos(editor, 'Paragraph 3') - 2, textPos(editor, 'Paragraph 3')))],
    ['turning a paragraph into a heading', (view, editor) =>
      view.dispatch(view.state.tr.setBlockType(textPos(editor, 'Paragraph 5'), textPos(editor, 'Paragraph 5'), view.state.schema.nodes.heading, { level: 1 }))],
    ['emptying a paragraph where the cursor stands', (view, editor) => {
      const from = textPos(editor, 'Closing paragraph 2');
      const tr = view.state.tr.delete(from, from + 'Closing paragraph 2'.length);
      view.dispatch(tr.setSelection(TextSelection.create(tr.doc, from)));
      view.dispatch(view.state.tr.insertText('back', from));
    }],
    ['undoing typing', (view, editor) => {
      insertAt('typed ', 'Paragraph 6')(view, editor);
      editor.undo();
    }],
  ])('draws the document as a fresh view would: %s', (_what, edit) => {
    const editor = mountForTest({ initialContent: sample });
    const { view } = editor.raw;
    const paragraphs = [...view.dom.children];
    edit(view, editor);
    expect(view.dom.innerHTML).toBe(freshDrawing(editor));
    // Blocks the edit did not reach keep their elements.
    const last = paragraphs[paragraphs.length - 1];
    expect(view.dom.lastElementChild).toBe(last);
  });

  it('leaves every other block alone without comparing it with its node', () => {
    const editor = mountForTest({ initialContent: sample });
    const { view } = editor.raw;
    const descProto = Object.getPrototypeOf((view as unknown as { docView: object }).docView) as { matchesNode: (node: PMNode) => boolean };
    const matches = vi.spyOn(descProto, 'matchesNode');
    insertAt('typed ', 'Paragraph 4')(view, editor);
    const blocksCompared = matches.mock.calls.filter(([node]) => node.isBlock && node !== view.state.doc);
    expect(blocksCompared).toEqual([]);
    expect(view.dom.innerHTML).toBe(freshDrawing(editor));
  });

  it('finds where each block starts in the drawing, the cursor in it or elsewhere', () => {
    const editor = mountForTest({ initialContent: sample });
    const { view } = editor.raw;
    const starts: number[] = [];
    view.state.doc.forEach((_node, offset) => starts.push(offset));
    for (const cursorBlock of [0, 9, starts.length - 1]) {
      view.dispatch(view.state.tr.setSelection(TextSelection.near(view.state.doc.resolve(starts[cursorBlock] + 1))));
      const found = [...view.dom.children].map((block) => view.posAtDOM(block, 0) - 1);
      expect(found).toEqual(starts);
    }
  });
});

describe('the private parts of the view the quick update relies on', () => {
  it('come from the one version of the view the package pins', () => {
    const pinned = (packageJson as { overrides?: Record<string, string> }).overrides?.['prosemirror-view'];
    expect(pinned).toMatch(/^\d+\.\d+\.\d+$/);
    const installed = JSON.parse(readFileSync(join(REPOSITORY_ROOT, 'node_modules/prosemirror-view/package.json'), 'utf8')) as { version: string };
    expect(installed.version).toBe(pinned);
  });

  it('are all found in the running view', () => {
    expect(describesDocumentAsExpected(mountForTest({ initialContent: sample }).raw.view)).toBe(true);
  });

  it.each(['children', 'damage', 'outerDeco', 'innerDeco', 'node', 'dom', 'contentDOM', 'update', 'updateChildren', 'posBeforeChild'])(
    'are missed when the description has no %s, and the view then keeps its own way',
    (part) => {
      const { view } = mountForTest({ initialContent: sample }).raw;
      const desc = (view as unknown as { docView: Record<string, unknown> }).docView;
      // A copy of the description as another version might have it: its own fields and its prototype's functions.
      const proto = Object.create(Object.getPrototypeOf(desc) as object) as Record<string, unknown>;
      for (const name of ['update', 'updateChildren', 'posBeforeChild']) proto[name] = part === name ? undefined : () => undefined;
      const other = Object.assign(Object.create(proto) as Record<string, unknown>, desc);
      delete other[part];
      const otherView = { state: view.state, dom: view.dom, docView: other } as unknown as EditorView;
      expect(describesDocumentAsExpected(otherView)).toBe(false);
    },
  );

  it('are used only while the block takes the update: one that refuses is drawn the view\'s own way', () => {
    const editor = mountForTest({ initialContent: sample });
    const { view } = editor.raw;
    const block = (view as unknown as { docView: { children: object[] } }).docView.children[4];
    const refuse = vi.spyOn(Object.getPrototypeOf(block) as { update: () => boolean }, 'update').mockImplementationOnce(() => false);
    insertAt('typed ', 'Paragraph 4')(view, editor);
    expect(refuse).toHaveBeenCalled();
    expect(view.dom.innerHTML).toBe(freshDrawing(editor));
  });
});
