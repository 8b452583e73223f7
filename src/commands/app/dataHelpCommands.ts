import { openUrl } from '../../file/operations/host-commands';
import { hasEditor, type AppCommand } from './context';
import { PRODUCT_PAGE } from './productPage';
import { textStatistics, wordCountMessage } from './wordCount';

export function updatesMessage(version: string): string {
  return (
    `QIRO Folira v${version} \u2014 you are running the latest version installed on this machine.\n\n` +
    `Automatic update checks are not enabled in this build. New releases are published at ${PRODUCT_PAGE}.`
  );
}

export const dataHelpCommands: readonly AppCommand[] = [
  {
    id: 'data.wordCount',
    label: 'Word Count...',
    enabled: hasEditor,
    run: (ctx) => ctx.dialogs.alert({ title: 'Word Count', message: wordCountMessage(textStatistics(ctx.editor!.getText())) }),
  },
  {
    id: 'data.findDuplicates',
    label: 'Find Duplicates',
    enabled: hasEditor,
    run: async (ctx) => {
      if (ctx.editor!.getDuplicateParagraphs().length === 0) {
        await ctx.dialogs.alert({ title: 'Find Duplicates', message: 'No duplicate paragraphs found in this document.' });
        return;
      }
      // A new opening, so an open sidebar is shown afresh on the Duplicates tab.
      ctx.updatePanels((panels) => ({ ...panels, sidebarOpen: true, sidebarTab: 'duplicates', sidebarOpening: panels.sidebarOpening + 1 }));
    },
  },
  { id: 'help.about', label: 'About QIRO Folira', run: (ctx) => ctx.showAbout() },
  {
    // Handed to the desktop's browser: the application's own window never shows a foreign page.
    id: 'help.documentation',
    label: 'Documentation',
    run: (ctx) => openUrl(PRODUCT_PAGE).catch((failure) => ctx.reportFailure('Failed to open the documentation', failure)),
  },
  {
    id: 'help.checkForUpdates',
    label: 'Check for Updates',
    run: (ctx) => ctx.dialogs.alert({ title: 'Check for Updates', message: updatesMessage(__APP_VERSION__) }),
  },
];
