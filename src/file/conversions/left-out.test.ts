import { expect, test } from 'vitest';
import { leftOutNotice, leftOutOrNull, saveOverLeftOutQuestion } from './left-out';

test('the notice names each kind once, in a fixed order, counted in plain words', () => {
  expect(
    leftOutNotice('report.docx', {
      fields: 2,
      largePictures: 1,
      unshownPictures: 3,
      objects: 1,
      textBoxes: 2,
      equations: 1,
      footnotes: 1,
      comments: 4,
      headersFooters: 1,
      skipped: 2,
    }),
  ).toBe(
    [
      'report.docx opened without some of what it holds:',
      '',
      '\u2022 1 header or footer',
      '\u2022 4 comments',
      '\u2022 1 footnote as notes: the text is moved to the end',
      '\u2022 1 equation',
      '\u2022 2 text boxes: the text is kept, not the box',
      '\u2022 1 chart or embedded object',
      "\u2022 3 pictures that can't be shown",
      '\u2022 1 picture too large to open (over 20 MB or too many pixels)',
      '\u2022 2 field results',
      '\u2022 2 other passages the reader skipped',
      '',
      'The rest of the document is open.',
    ].join('\n'),
  );
});

test('a file whose text could not be read says so first; plurals follow the count', () => {
  expect(saveOverLeftOutQuestion('field.docx', { fields: 1, text: 1, headersFooters: 3, comments: 1 })).toBe(
    'field.docx opened without some of what it holds:\n\n' +
      '\u2022 its text, which could not be read: the page is empty\n\u2022 3 headers and footers\n\u2022 1 comment\n\u2022 1 field result\n\n' +
      'Saving over it would remove these from the file for good.',
  );
});

test("tracked changes, list numbers and Word's layout: the layout only Save asks about", () => {
  const leftOut = { trackedInsertions: 2, trackedDeletions: 1, listFormats: 1, listNumbers: 2, numberedHeadings: 3, wordLayout: 1 };
  const lines = [
    '\u2022 2 tracked insertions: kept in the text, as if accepted',
    '\u2022 1 tracked deletion: taken out of the text, as if accepted',
    '\u2022 1 list numbered with letters, roman numerals or other signs: shown as 1, 2, 3',
    '\u2022 2 lists numbered from another start, restarted or continued: shown counting from 1',
    '\u2022 the numbers of 3 headings',
  ];
  expect(leftOutNotice('draft.docx', leftOut)).toBe(['draft.docx opened without some of what it holds:', '', ...lines, '', 'The rest of the document is open.'].join('\n'));
  expect(saveOverLeftOutQuestion('draft.docx', leftOut)).toBe(
    [
      'draft.docx opened without some of what it holds:',
      '',
      ...lines,
      "\u2022 Word's page setup, styles and the formatting Folira does not hold (such as colours, spacing and indents)",
      '',
      'Saving over it would remove these from the file for good.',
    ].join('\n'),
  );
  expect(leftOutNotice('letter.docx', { wordLayout: 1 })).toBeNull();
});

test('kinds counted 0 are nothing left out', () => {
  expect(leftOutOrNull({ comments: 0, equations: 0 })).toBeNull();
  expect(leftOutOrNull({ comments: 0, equations: 2 })).toEqual({ equations: 2 });
});

test.each([
  ['an RTF file', { onlyText: 1, hiddenText: 2, footnotes: 1 }, ['its formatting, pictures and tables: only its text was read', '1 footnote as notes: the text is moved to the end', '2 passages of hidden text']],
  ['a Markdown file', { markdownFootnotes: 3, deepHeadings: 1 }, ['1 heading of level 4 to 6: shown as level 3', '3 footnotes: shown as text where written']],
  ['a Markdown file, each once', { markdownFootnotes: 1, deepHeadings: 2 }, ['2 headings of levels 4 to 6: shown as level 3', '1 footnote: shown as text where written']],
] as const)('the notice of %s', (_, leftOut, lines) => {
  expect(leftOutNotice('f', leftOut)).toBe(`f opened without some of what it holds:\n\n${lines.map((line) => `\u2022 ${line}`).join('\n')}\n\nThe rest of the document is open.`);
});
