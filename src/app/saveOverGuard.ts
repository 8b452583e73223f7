import type { BasicDialogApi } from './dialogTypes';
import { basenameOf, isWritablePath, saveOverLeftOutQuestion, type LeftOut } from '../file/operations';

/** What Save does with the open document's own file. */
export type SaveDecision = 'write' | 'save-as' | 'cancel';

const REPLACE = 0;
const SAVE_AS = 1;

/**
 * Save writes over the open file only where that loses nothing the user was not asked about:
 * a format the program cannot write goes to Save As, and a file that opened without some of
 * its content is replaced only when the user chooses so.
 */
export async function decideSave(path: string, leftOut: LeftOut | null, dialogs: BasicDialogApi): Promise<SaveDecision> {
  if (!isWritablePath(path)) return 'save-as';
  if (!leftOut) return 'write';
  const choice = await dialogs.choose({
    title: 'Save over the original?',
    message: saveOverLeftOutQuestion(basenameOf(path), leftOut),
    choices: [{ label: 'Replace', destructive: true }, { label: 'Save As\u2026' }],
    cancelLabel: 'Cancel',
  });
  if (choice === REPLACE) return 'write';
  return choice === SAVE_AS ? 'save-as' : 'cancel';
}
