import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { printDocument, printDocumentToPdf } from './print';

/** The framework's own commands are not the application's: a bare stand-in for the bridge answers them. */
const host = {
  calls: [] as { name: string; args: unknown }[],
  answer: (() => null) as (name: string) => unknown,
  on(name: string, answer: () => unknown) {
    host.answer = (called) => (called === name ? answer() : Promise.reject(`Command ${called} not found`));
  },
};

beforeEach(() => {
  host.calls = [];
  window.__FOLIRA__ = {
    core: {
      invoke: async <T,>(name: string, args?: Record<string, unknown>) => {
        host.calls.push({ name, args });
        return (await host.answer(name)) as T;
      },
    },
  };
});

const root = document.documentElement;
const pageRule = () => document.getElementById('folira-print-page')?.textContent;

afterEach(() => {
  delete window.__FOLIRA__;
  delete window.__FOLIRA_PRINT_TO_PDF_COMMAND__;
  root.removeAttribute('style');
  document.getElementById('folira-print-page')?.remove();
  vi.restoreAllMocks();
});

describe('printing the document', () => {
  test('the print command writes the page rule from the print options, then asks the view to print', async () => {
    root.style.setProperty('--folira-print-paper', 'Letter');
    const print = vi.spyOn(window, 'print').mockImplementation(() => expect(pageRule()).toContain('Letter portrait'));
    await printDocument();
    expect(print).toHaveBeenCalledOnce();
  });

  test('printing to a file writes the same page rule, then asks the host by the command it named', async () => {
    window.__FOLIRA_PRINT_TO_PDF_COMMAND__ = '__print_to_pdf';
    root.style.setProperty('--folira-print-margin-mm', '10');
    host.on('__print_to_pdf', () => {
      expect(pageRule()).toBe('@page { size: A4 portrait; margin: 10mm; }');
      return null;
    });
    await printDocumentToPdf('/tmp/out.pdf');
    expect(host.calls).toEqual([{ name: '__print_to_pdf', args: { path: '/tmp/out.pdf' } }]);
  });

  test('a host that does not print to files is not asked, and the host\'s refusal reaches the caller', async () => {
    await expect(printDocumentToPdf('/tmp/out.pdf')).rejects.toThrow('this build does not print to files');
    expect(host.calls).toEqual([]);
    window.__FOLIRA_PRINT_TO_PDF_COMMAND__ = '__print_to_pdf';
    host.on('__print_to_pdf', () => Promise.reject('the path to print to contains a NUL character'));
    await expect(printDocumentToPdf('/tmp/a\u0000b.pdf')).rejects.toBe('the path to print to contains a NUL character');
  });
});
