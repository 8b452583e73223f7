/** The browser view's own print dialog for the page, when the page has one. */
export async function openBrowserPrintDialog(): Promise<void> {
  if (typeof window !== 'undefined' && typeof window.print === 'function') window.print();
}
