import { afterEach, describe, expect, it } from 'vitest';
import { printPageRuleText, readPrintPageBox } from './printPageRule';
import { DEFAULT_PRINT_OPTIONS, applyPrintOptions, marginFromText, type PrintOptions } from './printOptions';

describe('marginFromText', () => {
  it.each([
    ['20', 20],
    ['3', 5],
    ['5', 5],
    ['50', 50],
    ['80', 50],
    ['12.5', 12.5],
    ['4.99', 5],
    ['-10', 5],
    ['', 20],
    ['0', 20],
    ['abc', 20],
  ])('%j gives %d', (text, margin) => {
    expect(marginFromText(text)).toBe(margin);
  });
});

describe('applyPrintOptions', () => {
  const root = document.documentElement;
  afterEach(() => root.removeAttribute('style'));

  it.each<[PrintOptions, string]>([
    [DEFAULT_PRINT_OPTIONS, '@page { size: A4 portrait; margin: 20mm; }'],
    [{ paperSize: 'Letter', orientation: 'landscape', marginMm: 12.5 }, '@page { size: Letter landscape; margin: 12.5mm; }'],
    [{ paperSize: 'A3', orientation: 'portrait', marginMm: 5 }, '@page { size: A3 portrait; margin: 5mm; }'],
  ])('sets the print properties that the page rule is written from: %j', (options, rule) => {
    applyPrintOptions(options);
    expect(printPageRuleText(readPrintPageBox())).toBe(rule);
  });
});
