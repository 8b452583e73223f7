import type { PrintOptions } from '../../styles/printOptions';
import { printDocument } from '../../file/operations';
import type { AppCommand, AppCommandContext } from './context';

/** The page's print, with the page rule written from the print properties just before. */
export async function printPage(ctx: AppCommandContext): Promise<void> {
  try {
    await printDocument();
  } catch (failure) {
    ctx.reportFailure('Print failed', failure);
  }
}

const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

/**
 * Print Setup's Print: keep the options, close the dialog, and print once the page shows
 * the new print properties and no dialog (two frames: one for the render, one for the paint).
 */
export async function printWithOptions(ctx: AppCommandContext, options: PrintOptions): Promise<void> {
  ctx.setPrintOptions(options);
  ctx.updatePanels((panels) => ({ ...panels, printOpen: false }));
  await nextFrame();
  await nextFrame();
  await printPage(ctx);
}

export const fileCommands: readonly AppCommand[] = [
  { id: 'file.new', label: 'New', keys: ['Ctrl+N'], run: (ctx) => ctx.flows.handleNew() },
  { id: 'file.open', label: 'Open...', keys: ['Ctrl+O'], run: (ctx) => ctx.flows.handleOpen() },
  { id: 'file.save', label: 'Save', keys: ['Ctrl+S'], run: (ctx) => ctx.flows.handleSave() },
  { id: 'file.saveAs', label: 'Save As...', keys: ['Ctrl+Shift+S'], run: (ctx) => ctx.flows.handleSaveAs() },
  { id: 'file.print', label: 'Print...', keys: ['Ctrl+P'], run: (ctx) => printPage(ctx) },
  {
    id: 'file.printSetup',
    label: 'Print Setup...',
    run: (ctx) => ctx.updatePanels((panels) => ({ ...panels, printOpen: true })),
  },
  { id: 'file.clearRecent', label: 'Clear Recent', run: (ctx) => ctx.flows.handleClearRecent() },
  // The window manager closes the window on Alt+F4 itself; the binding only names it in the menu.
  { id: 'file.exit', label: 'Exit', keys: ['Alt+F4'], run: () => window.close() },
];

export const openRecentCommand: AppCommand<string> = {
  id: 'file.openRecent',
  label: 'Open Recent',
  run: (ctx, path) => ctx.flows.handleOpenPath(path),
};
