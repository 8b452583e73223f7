import { hasEditor, type AppCommand } from './context';
import { insertImageFromFile } from './insertImage';
import { insertLinkFromPrompt } from './insertLink';

export const insertCommands: readonly AppCommand[] = [
  {
    id: 'insert.pageBreak',
    label: 'Page Break',
    keys: ['Ctrl+Enter'],
    keyScope: 'outsideFields',
    enabled: hasEditor,
    run: (ctx) => ctx.editor!.setPageBreak(),
  },
  { id: 'insert.horizontalRule', label: 'Horizontal Rule', enabled: hasEditor, run: (ctx) => ctx.editor!.setHorizontalRule() },
  { id: 'insert.image', label: 'Image...', enabled: hasEditor, run: insertImageFromFile },
  { id: 'insert.link', label: 'Link...', enabled: hasEditor, run: insertLinkFromPrompt },
  { id: 'insert.table', label: 'Table...', enabled: hasEditor, run: (ctx) => ctx.editor!.insertTable(3, 3) },
  {
    id: 'insert.dateTime',
    label: 'Date / Time...',
    run: (ctx) => ctx.updatePanels((panels) => ({ ...panels, dateTimeOpen: true })),
  },
];
