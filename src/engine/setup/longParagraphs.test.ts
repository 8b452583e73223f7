import { describe, expect, it } from 'vitest';
import { mountForTest, t } from '../testing/mountForTest';
import type { DocumentTree, FoliraEditor } from '.';
import { LONG_BLOCK_ATTRIBUTE, LONG_BLOCK_SIZE } from './longDocument';
import { MAX_PARAGRAPH_COST, textCost } from './longParagraphs';

const words = (length: number) => 'the letter was written in a quiet room '.repeat(Math.ceil(length / 39)).slice(0, length);
const RLO = '\u202e';
const PDF = '\u202c';

/** Each top-level block of the editor: its type and its text's length and cost. */
function blocks(editor: FoliraEditor) {
  const out: { type: string; length: number; cost: number }[] = [];
  editor.raw.state.doc.forEach((block) => out.push({ type: block.type.name, length: block.textContent.length, cost: textCost(block.textContent) }));
  return out;
}

const textOf = (tree: DocumentTree): string => tree.text ?? (tree.content ?? []).map(textOf).join('');

describe('a loaded document\'s paragraphs too long to lay out at each key are split', () => {
  it.each<[string, string]>([
    ['words', words(3 * MAX_PARAGRAPH_COST + 5)],
    ['one word of millions of characters', 'x'.repeat(1_000_000)],
    ['a line of controls of direction', `${RLO}abc${PDF}`.repeat(40_000)],
    ['letters outside the first plane, never cut in two', '\u{1d400}'.repeat(MAX_PARAGRAPH_COST)],
  ])('%s: every character kept, in order, each piece within the limit', (_, text) => {
    const editor = mountForTest();
    expect(editor.setContentAtomic(t.doc(t.p(t.text(text, 'bold'))))).toEqual({ splitParagraphs: 1 });
    const shown = blocks(editor);
    expect(shown.length).toBeGreaterThan(1);
    expect(shown.every((block) => block.type === 'paragraph' && block.cost <= MAX_PARAGRAPH_COST + 200)).toBe(true);
    const tree = editor.getJSON();
    expect(textOf(tree)).toBe(text);
    expect(tree.content!.every((block) => block.content!.every((node) => node.marks?.[0]?.type === 'bold'))).toBe(true);
    expect(JSON.stringify(tree)).not.toMatch(/[\ud800-\udbff]"/);
  });

  it('cuts at a blank where one is near', () => {
    const editor = mountForTest();
    editor.setContentAtomic(t.doc(t.p(t.text(words(2 * MAX_PARAGRAPH_COST)))));
    const pieces = editor.getJSON().content!.map(textOf);
    expect(pieces.slice(0, -1).every((piece) => piece.endsWith(' '))).toBe(true);
  });

  it('keeps a heading a heading, its pictures and breaks in place, and a paragraph in a list item in its item', () => {
    const long = words(0.6 * MAX_PARAGRAPH_COST);
    const editor = mountForTest();
    const adjusted = editor.setContentAtomic(
      t.doc(
        t.h(2, long + long),
        t.p(t.text(long), t.img(), { type: 'hardBreak' }, t.text(long)),
        { type: 'bulletList', content: [{ type: 'listItem', content: [t.p(t.text(long + long))] }] },
        t.p(t.text('short')),
      ),
    );
    expect(adjusted).toEqual({ splitParagraphs: 3 });
    const tree = editor.getJSON();
    expect(tree.content!.map((block) => block.type)).toEqual(['heading', 'heading', 'paragraph', 'paragraph', 'bulletList', 'paragraph']);
    expect(tree.content![0].attrs!.level).toBe(2);
    expect(tree.content!.slice(2, 4).flatMap((block) => block.content!.map((node) => node.type))).toEqual(['text', 'image', 'hardBreak', 'text', 'text']);
    expect(tree.content![4].content![0].content!.map((block) => block.type)).toEqual(['paragraph', 'paragraph']);
  });

  it('leaves a document of paragraphs within the limit as it was', () => {
    const editor = mountForTest();
    const content = t.doc(t.p(t.text(words(MAX_PARAGRAPH_COST))), t.p(t.text(`${RLO}${'a'.repeat(100)}${PDF}`.repeat(80))));
    expect(editor.setContentAtomic(content)).toEqual({ splitParagraphs: 0 });
    expect(editor.getJSON().content!.map(textOf)).toEqual(content.content!.map(textOf));
  });

  it('keeps a block of code of many short lines whole, and cuts one whose line is too long', () => {
    const log = Array.from({ length: 12_600 }, (_, i) => `2024-05-01T10:00:${i % 60} GET /api/items/${i} 200`).join('\n');
    const editor = mountForTest();
    const code = (text: string) => ({ type: 'codeBlock', content: [t.text(text)] });
    expect(editor.setContentAtomic(t.doc(code(log)))).toEqual({ splitParagraphs: 0 });
    expect(editor.getJSON().content!.map(textOf)).toEqual([log]);
    expect(editor.setContentAtomic(t.doc(code(`short\n${'x'.repeat(2 * MAX_PARAGRAPH_COST)}`)))).toEqual({ splitParagraphs: 1 });
    expect(blocks(editor).every((block) => block.type === 'codeBlock')).toBe(true);
  });

  it('splits HTML read a piece at a time as well', async () => {
    const editor = mountForTest();
    expect(await editor.setHtmlInSlices([`<p>${words(MAX_PARAGRAPH_COST + 100)}</p>`, '<p>after</p>'])).toEqual({ splitParagraphs: 1 });
    expect(blocks(editor).map((block) => block.type)).toEqual(['paragraph', 'paragraph', 'paragraph']);
  });
});

describe('long blocks out of the caret\'s way are marked, so that the window skips them out of sight', () => {
  it('each block from the long size on but the caret\'s, as the caret and the document change', () => {
    const editor = mountForTest();
    const marked = () => [...editor.raw.view.dom.children].map((block) => block.hasAttribute(LONG_BLOCK_ATTRIBUTE));
    editor.setContentAtomic(t.doc(t.p(t.text(words(LONG_BLOCK_SIZE))), t.p(t.text('short')), t.p(t.text(words(LONG_BLOCK_SIZE))), t.p(t.text(words(LONG_BLOCK_SIZE - 10)))));
    expect(marked()).toEqual([false, false, true, false]);
    editor.raw.commands.setTextSelection(editor.raw.state.doc.content.size - 1);
    expect(marked()).toEqual([true, false, true, false]);
    editor.raw.commands.setTextSelection(LONG_BLOCK_SIZE + 20);
    expect(marked()).toEqual([true, false, false, false]);
    editor.raw.commands.setContent(t.doc(t.p(t.text('short'))));
    expect(marked()).toEqual([false]);
  });
});
