import { afterEach, describe, expect, it } from 'vitest';
import { keepPrintPageRuleInSync, writePrintPageRule } from './printPageRule';

const root = document.documentElement;
const pageRule = () => document.getElementById('folira-print-page')?.textContent;

function setPrintProperties(paper?: string, orientation?: string, marginMm?: string) {
  const entries: [string, string | undefined][] = [
    ['--folira-print-paper', paper],
    ['--folira-print-orientation', orientation],
    ['--folira-print-margin-mm', marginMm],
  ];
  for (const [name, value] of entries) if (value !== undefined) root.style.setProperty(name, value);
}

afterEach(() => {
  root.removeAttribute('style');
  document.head.innerHTML = '';
});

describe('writePrintPageRule', () => {
  it.each<[(string | undefined)[], string]>([
    [[], '@page { size: A4 portrait; margin: 20mm; }'],
    [['Letter', 'landscape', '10'], '@page { size: Letter landscape; margin: 10mm; }'],
    [['A5', undefined, '12.5'], '@page { size: A5 portrait; margin: 12.5mm; }'],
  ])('with %j writes %s', ([paper, orientation, marginMm], expected) => {
    setPrintProperties(paper, orientation, marginMm);
    writePrintPageRule();
    expect(pageRule()).toBe(expected);
  });

  it('replaces its previous rule instead of adding another', () => {
    writePrintPageRule();
    setPrintProperties('Legal', 'landscape', '15');
    writePrintPageRule();
    expect(document.querySelectorAll('#folira-print-page')).toHaveLength(1);
    expect(pageRule()).toBe('@page { size: Legal landscape; margin: 15mm; }');
  });
});

describe('keepPrintPageRuleInSync', () => {
  it('rewrites the rule before each print until stopped', () => {
    const stop = keepPrintPageRuleInSync();
    setPrintProperties('Letter', 'landscape', '10');
    window.dispatchEvent(new Event('beforeprint'));
    expect(pageRule()).toBe('@page { size: Letter landscape; margin: 10mm; }');

    stop();
    setPrintProperties('A3');
    window.dispatchEvent(new Event('beforeprint'));
    expect(pageRule()).toBe('@page { size: Letter landscape; margin: 10mm; }');
  });
});
