import { invoke } from '../../host/invoke';
import { writePrintBreakTailRule } from '../../styles/printBreakTail';
import { writePrintPageRule } from '../../styles/printPageRule';

declare global {
  interface Window {
    /** Set by the host's automation build only: the command that prints the page to a file. */
    __FOLIRA_PRINT_TO_PDF_COMMAND__?: string;
  }
}

/** The browser view's own print dialog for the page, when the page has one. */
export async function openBrowserPrintDialog(): Promise<void> {
  if (typeof window !== 'undefined' && typeof window.print === 'function') window.print();
}

/** The rules written from the page as it stands: the page box from the print options, and the document's end. */
function writePrintRules(): void {
  writePrintPageRule();
  writePrintBreakTailRule();
}

/** The print command: the print rules written, then the browser view's print. */
export async function printDocument(): Promise<void> {
  writePrintRules();
  await openBrowserPrintDialog();
}

/**
 * The same print, to a PDF file at `path` without a dialog; settles once the file is written.
 * Only the automation build's host offers it.
 */
export async function printDocumentToPdf(path: string): Promise<void> {
  const command = window.__FOLIRA_PRINT_TO_PDF_COMMAND__;
  if (!command) throw new Error('this build does not print to files');
  writePrintRules();
  await invoke(command, { path });
}
