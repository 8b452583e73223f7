import type { TextAlignment } from '../../engine';
import { hasEditor, type AppCommand, type AppCommandContext } from './context';

type EditorOf = NonNullable<AppCommandContext['editor']>;

/** A command on the handle whose dry run is the editor's own `can()` of the same step. */
const editorCommand = (
  id: string,
  label: string,
  can: (editor: EditorOf) => boolean,
  run: (editor: EditorOf) => void,
  keys?: string[],
  keysExact?: boolean,
): AppCommand => ({
  id,
  label,
  keys,
  keysExact,
  keyScope: 'outsideFields',
  enabled: (ctx) => hasEditor(ctx) && can(ctx.editor!),
  run: (ctx) => run(ctx.editor!),
});

const alignCommand = (align: TextAlignment, label: string, key: string): AppCommand =>
  editorCommand(`format.align.${align}`, label, (e) => e.raw.can().setTextAlign(align), (e) => e.setTextAlign(align), [key]);

export const formatCommands: readonly AppCommand[] = [
  // Held with Shift or Alt these keys are others': the editor's block quote, the sidebar.
  editorCommand('format.bold', 'Bold', (e) => e.raw.can().toggleBold(), (e) => e.toggleBold(), ['Ctrl+B'], true),
  editorCommand('format.italic', 'Italic', (e) => e.raw.can().toggleItalic(), (e) => e.toggleItalic(), ['Ctrl+I'], true),
  editorCommand('format.underline', 'Underline', (e) => e.raw.can().toggleUnderline(), (e) => e.toggleUnderline(), ['Ctrl+U'], true),
  editorCommand('format.strike', 'Strikethrough', (e) => e.raw.can().toggleStrike(), (e) => e.toggleStrike()),
  editorCommand('format.code', 'Inline Code', (e) => e.raw.can().toggleCode(), (e) => e.toggleCode()),
  alignCommand('left', 'Align Left', 'Ctrl+L'),
  alignCommand('center', 'Align Center', 'Ctrl+E'),
  alignCommand('right', 'Align Right', 'Ctrl+R'),
  alignCommand('justify', 'Justify', 'Ctrl+J'),
  editorCommand('format.bulletList', 'Bullet List', (e) => e.raw.can().toggleBulletList(), (e) => e.toggleBulletList()),
  editorCommand('format.orderedList', 'Numbered List', (e) => e.raw.can().toggleOrderedList(), (e) => e.toggleOrderedList()),
  editorCommand('format.blockquote', 'Blockquote', (e) => e.raw.can().toggleBlockquote(), (e) => e.toggleBlockquote()),
  {
    // Two steps, as the editor gives them, without taking the focus first.
    id: 'format.clear',
    label: 'Clear Formatting',
    enabled: hasEditor,
    run: (ctx) => {
      ctx.editor!.raw.commands.unsetAllMarks();
      ctx.editor!.raw.commands.clearNodes();
    },
  },
];

/** Level 0 makes a plain paragraph; 1 to 3 toggle that heading, so a block's own level turns back into a paragraph. */
export const setHeadingCommand: AppCommand<0 | 1 | 2 | 3> = {
  id: 'format.heading',
  label: 'Paragraph',
  enabled: hasEditor,
  run: (ctx, level) => (level === 0 ? ctx.editor!.setParagraph() : ctx.editor!.toggleHeading(level)),
};

/** An empty family name clears the family. Applied whether or not the selection has it already. */
export const setFontCommand: AppCommand<string> = {
  id: 'format.font',
  label: 'Font',
  enabled: hasEditor,
  run: (ctx, family) => ctx.editor!.setFontFamily(family),
};

export const setFontSizeCommand: AppCommand<number> = {
  id: 'format.fontSize',
  label: 'Font Size',
  enabled: hasEditor,
  run: (ctx, size) => ctx.editor!.setFontSize(size),
};
