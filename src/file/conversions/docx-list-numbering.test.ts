import { describe, expect, test } from 'vitest';
import { listNumberingLosses, type ListNumberingLosses } from './docx-list-numbering';

const W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"';

/** An abstract definition whose levels are [format, start] pairs, level 0 first. */
const definition = (id: number, ...levels: [string, number][]) =>
  `<w:abstractNum w:abstractNumId="${id}">${levels
    .map(([format, start], level) => `<w:lvl w:ilvl="${level}"><w:start w:val="${start}"/><w:numFmt w:val="${format}"/><w:lvlText w:val="%${level + 1}."/></w:lvl>`)
    .join('')}</w:abstractNum>`;
/** A list instance of a definition, optionally starting its first level anew at `restartAt`. */
const instance = (id: number, definitionId: number, restartAt?: number) =>
  `<w:num w:numId="${id}"><w:abstractNumId w:val="${definitionId}"/>${
    restartAt === undefined ? '' : `<w:lvlOverride w:ilvl="0"><w:startOverride w:val="${restartAt}"/></w:lvlOverride>`
  }</w:num>`;
const numbering = (...elements: string[]) => `<w:numbering ${W}>${elements.join('')}</w:numbering>`;

const item = (numId: number, text: string, level = 0) =>
  `<w:p><w:pPr><w:numPr><w:ilvl w:val="${level}"/><w:numId w:val="${numId}"/></w:numPr></w:pPr><w:r><w:t>${text}</w:t></w:r></w:p>`;
const paragraph = (text: string) => `<w:p><w:r><w:t>${text}</w:t></w:r></w:p>`;
const body = (...paragraphs: string[]) => `<w:document ${W}><w:body>${paragraphs.join('')}</w:body></w:document>`;

const decimal = definition(1, ['decimal', 1], ['decimal', 1]);
const none: ListNumberingLosses = { listFormats: 0, listNumbers: 0, numberedHeadings: 0 };

describe('the lists a Word file numbers otherwise than the editor shows them', () => {
  test.each<[string, string, string, Partial<ListNumberingLosses>]>([
    ['a list numbered 1, 2, 3', body(item(1, 'a'), item(1, 'b'), item(1, 'c')), numbering(decimal, instance(1, 1)), {}],
    ['a bulleted list', body(item(1, 'a'), item(1, 'b')), numbering(definition(1, ['bullet', 1]), instance(1, 1)), {}],
    ['a list numbered a, b, c', body(item(1, 'a'), item(1, 'b')), numbering(definition(1, ['lowerLetter', 1]), instance(1, 1)), { listFormats: 1 }],
    [
      'roman numerals inside a list numbered 1, 2, 3, counted as one list',
      body(item(1, 'a'), item(1, 'i', 1), item(1, 'ii', 1), item(1, 'b')),
      numbering(definition(1, ['decimal', 1], ['upperRoman', 1]), instance(1, 1)),
      { listFormats: 1 },
    ],
    ['a list started at 5', body(item(1, 'a'), item(1, 'b')), numbering(definition(1, ['decimal', 5]), instance(1, 1)), { listNumbers: 1 }],
    ['a list started at 5 by its instance', body(item(1, 'a')), numbering(decimal, instance(1, 1, 5)), { listNumbers: 1 }],
    [
      'a list that goes on counting after a paragraph between',
      body(item(1, 'a'), item(1, 'b'), paragraph('Between'), item(1, 'c')),
      numbering(decimal, instance(1, 1)),
      { listNumbers: 1 },
    ],
    [
      'two instances of one definition go on counting together',
      body(item(1, 'a'), paragraph('Between'), item(2, 'b')),
      numbering(decimal, instance(1, 1), instance(2, 1)),
      { listNumbers: 1 },
    ],
    [
      'a list restarted at 1 after a paragraph shows as Word numbers it',
      body(item(1, 'a'), item(1, 'b'), paragraph('Between'), item(2, 'c')),
      numbering(decimal, instance(1, 1), instance(2, 1, 1)),
      {},
    ],
    [
      'a list restarted right after another, which the editor numbers on',
      body(item(1, 'a'), item(1, 'b'), item(2, 'c'), item(2, 'd')),
      numbering(decimal, instance(1, 1), instance(2, 1, 1)),
      { listNumbers: 1 },
    ],
    [
      'an empty numbered paragraph, which Word and the editor both count',
      body(item(1, 'a'), '<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr></w:p>', item(1, 'c')),
      numbering(decimal, instance(1, 1)),
      {},
    ],
    [
      'an empty paragraph between items, which ends the list the editor shows while Word counts on',
      body(item(1, 'a'), '<w:p/>', item(1, 'b')),
      numbering(decimal, instance(1, 1)),
      { listNumbers: 1 },
    ],
    [
      'a nested list counts from 1 under each item',
      body(item(1, 'a'), item(1, 'a1', 1), item(1, 'a2', 1), item(1, 'b'), item(1, 'b1', 1)),
      numbering(decimal, instance(1, 1)),
      {},
    ],
    ['numbering 0 takes a paragraph out of its list', body('<w:p><w:pPr><w:numPr><w:numId w:val="0"/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>'), numbering(decimal), {}],
    [
      'the old numbering of a tracked change of properties is not read',
      body(
        '<w:p><w:pPr><w:pPrChange w:id="1" w:author="A"><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr></w:pPrChange></w:pPr><w:r><w:t>x</w:t></w:r></w:p>',
      ),
      numbering(definition(1, ['lowerLetter', 1]), instance(1, 1)),
      {},
    ],
  ])('%s', (_, main, numberingXml, losses) => {
    expect(listNumberingLosses(main, numberingXml, '')).toEqual({ ...none, ...losses });
  });

  test('headings numbered through their style', () => {
    const styles = `<w:styles ${W}><w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:pPr><w:numPr><w:numId w:val="1"/></w:numPr></w:pPr></w:style></w:styles>`;
    const numberingXml = numbering(
      `<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:pStyle w:val="Heading1"/></w:lvl></w:abstractNum>`,
      instance(1, 1),
    );
    const heading = (text: string) => `<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>${text}</w:t></w:r></w:p>`;
    expect(listNumberingLosses(body(heading('Scope'), paragraph('Text'), heading('Terms')), numberingXml, styles)).toEqual({ ...none, numberedHeadings: 2 });
  });

  test.each(['4294967295', '9', '-1', 'x'])('a list level of %s, which Word has not, is no list and breaks nothing', (level) => {
    const levels = `<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="${level}"><w:start w:val="1"/><w:numFmt w:val="lowerLetter"/></w:lvl></w:abstractNum>`;
    const main = body(item(1, 'a'), `<w:p><w:pPr><w:numPr><w:ilvl w:val="${level}"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>b</w:t></w:r></w:p>`);
    expect(listNumberingLosses(main, numbering(levels, instance(1, 1)), '')).toEqual(none);
  });

  test('a file without a numbering part numbers nothing', () => {
    expect(listNumberingLosses(body(item(1, 'a')), '', '')).toEqual(none);
  });

  test.each([
    ['the largest whole number', '4294967295'],
    ['a level past the ninth', '9'],
    ['a negative level', '-1'],
    ['a fraction', '0.5'],
    ['no number', 'one'],
  ])('a paragraph at a level Word cannot have (%s) is in no list', (_, level) => {
    const numberingXml = numbering(definition(1, ['lowerLetter', 1]), instance(1, 1));
    const odd = `<w:p><w:pPr><w:numPr><w:ilvl w:val="${level}"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>`;
    expect(listNumberingLosses(body(odd), numberingXml, '')).toEqual(none);
    expect(listNumberingLosses(body(odd, item(1, 'a')), numberingXml, '')).toEqual({ ...none, listFormats: 1 });
  });

  test('a definition of a level Word cannot have defines nothing', () => {
    const numberingXml = numbering(
      '<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="4294967295"><w:numFmt w:val="lowerLetter"/></w:lvl></w:abstractNum>',
      '<w:num w:numId="1"><w:abstractNumId w:val="1"/><w:lvlOverride w:ilvl="4294967295"><w:startOverride w:val="3"/></w:lvlOverride></w:num>',
    );
    const odd = '<w:p><w:pPr><w:numPr><w:ilvl w:val="4294967295"/><w:numId w:val="1"/></w:numPr></w:pPr><w:r><w:t>x</w:t></w:r></w:p>';
    expect(listNumberingLosses(body(odd, item(1, 'a')), numberingXml, '')).toEqual(none);
  });

  // Each of these parts took minutes when the reader searched ahead for each element's end.
  describe('elements whose names only start like Word\'s are other elements, read in one pass', () => {
    const many = 100_000;
    const lookalikes = (name: string) => `<w:${name}-x w:val="1"><w:${name}Id w:val="1"/></w:${name}-x>`.repeat(many);

    test('in the numbering part', () => {
      const numberingXml = numbering(lookalikes('abstractNum'), lookalikes('num'), definition(1, ['lowerLetter', 1]), instance(1, 1));
      expect(listNumberingLosses(body(item(1, 'a')), numberingXml, '')).toEqual({ ...none, listFormats: 1 });
    });

    test('in a definition\'s levels', () => {
      const numberingXml = numbering(
        `<w:abstractNum w:abstractNumId="1">${lookalikes('lvl')}<w:lvl w:ilvl="0"><w:numFmt w:val="upperRoman"/></w:lvl></w:abstractNum>`,
        instance(1, 1),
      );
      expect(listNumberingLosses(body(item(1, 'a')), numberingXml, '')).toEqual({ ...none, listFormats: 1 });
    });

    test('in the styles part', () => {
      const styles = `<w:styles ${W}>${lookalikes('style')}<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/><w:pPr><w:numPr><w:numId w:val="1"/></w:numPr></w:pPr></w:style></w:styles>`;
      const numberingXml = numbering(
        '<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:numFmt w:val="decimal"/><w:pStyle w:val="Heading1"/></w:lvl></w:abstractNum>',
        instance(1, 1),
      );
      const heading = '<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>Scope</w:t></w:r></w:p>';
      expect(listNumberingLosses(body(heading), numberingXml, styles)).toEqual({ ...none, numberedHeadings: 1 });
    });

    test('in the main part', () => {
      const numberingXml = numbering(definition(1, ['lowerLetter', 1]), instance(1, 1));
      const lookalikeParagraphs = '<w:p-x><w:numId-x w:val="1"/></w:p-x>'.repeat(many);
      expect(listNumberingLosses(body(lookalikeParagraphs, item(1, 'a')), numberingXml, '')).toEqual({ ...none, listFormats: 1 });
    });
  });
});
