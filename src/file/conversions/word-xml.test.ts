import { describe, expect, test } from 'vitest';
import { noPageCounts } from './bounds';
import { countNotes, countWordXml, noteReferences } from './word-xml';

describe('countWordXml counts what the page will hold of Word XML, under any namespace prefix', () => {
  test.each([
    ['paragraphs, runs and pictures, and every element the reader reads', '<w:body><w:p><w:pPr/><w:r><w:t>p</w:t></w:r></w:p><x:p attr="1"/><p>\n<r\t/><w:pict/><w:rPr/><ab:r></w:body>', { paragraphs: 3, runs: 3, pictures: 1, characters: 1, readerElements: 11 }],
    ['a numbered paragraph is a list item; a hyperlink counts as a run besides its runs', '<w:p><w:pPr><w:numPr/></w:pPr><w:hyperlink r:id="a"><w:r><w:t>x</w:t></w:r></w:hyperlink></w:p>', { paragraphs: 1, runs: 2, listItems: 1, characters: 1, readerElements: 6 }],
    ['cells, tables and how deep they nest', '<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc/><w:tc/></w:tr></w:tbl></w:tc></w:tr></w:tbl><w:tbl/>', { cells: 3, tables: 3, tableDepth: 2, readerElements: 8 }],
    ['text between tags, not white space alone or comments', '<w:t>Grüße</w:t>\n  <!-- <w:p> --><w:t xml:space="preserve">a b</w:t>', { characters: 8, readerElements: 2 }],
    ['a greater-than sign inside an attribute value ends no tag', '<w:p w:x="a>b"/><w:r/>', { paragraphs: 1, runs: 1, readerElements: 2 }],
    ['elements named as the names every object has are only elements', '<w:constructor/><w:__proto__/><w:toString/><w:p/>', { paragraphs: 1, readerElements: 4 }],
    ['bookmarks, each an element the reader makes', `<w:p>${'<w:bookmarkStart w:id="1" w:name="a"/><w:bookmarkEnd w:id="1"/>'.repeat(1000)}</w:p>`, { paragraphs: 1, readerElements: 2001 }],
  ])('%s', (_, xml, counts) => {
    expect(countWordXml(xml)).toEqual({ ...noPageCounts(), tables: 0, tableDepth: 0, ...counts });
  });
});

test('each note is counted apart, and each reference to it in the main part', () => {
  const notes = countNotes(
    '<w:footnotes><w:footnote w:type="separator" w:id="-1"><w:p/></w:footnote><w:footnote w:id="1"><w:p><w:r><w:t>note</w:t></w:r></w:p><w:p/></w:footnote></w:footnotes>',
  );
  expect([...notes.keys()]).toEqual(['footnote:-1', 'footnote:1']);
  expect(notes.get('footnote:1')).toMatchObject({ paragraphs: 2, runs: 1, characters: 4 });
  const references = noteReferences('<w:r><w:footnoteReference w:id="1"/></w:r><w:footnoteReference w:id="1"/><w:endnoteReference w:id="1"/><w:footnoteReferenceX w:id="1"/>');
  expect(Object.fromEntries(references)).toEqual({ 'footnote:1': 2, 'endnote:1': 1 });
});
