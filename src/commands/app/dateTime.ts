import type { AppCommandContext } from './context';

/** Puts the text at the editor's selection, replacing a selected range, without taking the focus first. */
export function insertDateTimeText(ctx: AppCommandContext, text: string): void {
  if (!ctx.editor || text === '') return;
  ctx.editor.raw.commands.insertContent({ type: 'text', text });
}
