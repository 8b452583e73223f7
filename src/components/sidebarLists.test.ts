import { describe, expect, it } from 'vitest';
import { mountForTest, t } from '../engine/testing/mountForTest';
import { duplicateTooltip, duplicatesTabLabel, headingTextRange } from './sidebarLists';

describe('headingTextRange', () => {
  it('covers exactly each heading\u2019s content, hard breaks included', () => {
    const editor = mountForTest({
      initialContent: t.doc(
        t.p(t.text('Before')),
        t.h(1, 'Intro'),
        { type: 'blockquote', content: [{ type: 'heading', attrs: { level: 3 }, content: [t.text('Qu', 'bold'), { type: 'hardBreak' }, t.text('ote')] }] },
        { type: 'heading', attrs: { level: 2 } },
      ),
    });
    const doc = editor.raw.state.doc;
    const covered = editor.getOutline().map((entry) => {
      const { from, to } = headingTextRange(doc, entry);
      return [doc.textBetween(from, to, '|', '|'), to - from];
    });
    expect(covered).toEqual([
      ['Intro', 5],
      ['Qu|ote', 6],
      ['', 0],
    ]);
  });
});

describe('sidebar texts', () => {
  it.each([
    [0, 'Duplicates'],
    [1, 'Duplicates (1)'],
    [2, 'Duplicates (2)'],
  ])('%i duplicates label the tab %s', (count, label) => {
    expect(duplicatesTabLabel(count)).toBe(label);
  });

  it('names the occurrence count in the duplicate tooltip', () => {
    expect(duplicateTooltip(3)).toBe('Appears 3 times \u2014 click to jump to first occurrence');
  });
});
