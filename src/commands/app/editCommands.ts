import { runClipboardAction } from './clipboard';
import { hasEditor, type AppCommand, type AppCommandContext } from './context';

const openFind = (ctx: AppCommandContext) => ctx.updatePanels((panels) => ({ ...panels, findOpen: true }));

export const editCommands: readonly AppCommand[] = [
  {
    id: 'edit.undo',
    label: 'Undo',
    keys: ['Ctrl+Z'],
    keyScope: 'outsideFields',
    enabled: (ctx) => hasEditor(ctx) && ctx.editor!.raw.can().undo(),
    run: (ctx) => ctx.editor!.undo(),
  },
  {
    id: 'edit.redo',
    label: 'Redo',
    keys: ['Ctrl+Y', 'Ctrl+Shift+Z'],
    keyScope: 'outsideFields',
    enabled: (ctx) => hasEditor(ctx) && ctx.editor!.raw.can().redo(),
    run: (ctx) => ctx.editor!.redo(),
  },
  { id: 'edit.cut', label: 'Cut', keys: ['Ctrl+X'], keysActNatively: true, run: (ctx) => runClipboardAction(ctx, 'cut') },
  { id: 'edit.copy', label: 'Copy', keys: ['Ctrl+C'], keysActNatively: true, run: (ctx) => runClipboardAction(ctx, 'copy') },
  { id: 'edit.paste', label: 'Paste', keys: ['Ctrl+V'], keysActNatively: true, run: (ctx) => runClipboardAction(ctx, 'paste') },
  {
    id: 'edit.selectAll',
    label: 'Select All',
    keys: ['Ctrl+A'],
    keyScope: 'outsideFields',
    enabled: hasEditor,
    run: (ctx) => {
      ctx.editor!.raw.view.focus();
      ctx.editor!.raw.commands.selectAll();
    },
  },
  { id: 'edit.find', label: 'Find...', keys: ['Ctrl+F'], run: openFind },
  { id: 'edit.replace', label: 'Replace...', keys: ['Ctrl+H'], run: openFind },
];
