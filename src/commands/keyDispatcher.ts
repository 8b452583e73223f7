import type { CommandRegistry } from './registry';

export interface KeyDispatcherOptions {
  /** Whether the element is the document editor, which takes every bound key through the table. */
  isDocument: (target: Element) => boolean;
  /** Whether a modal question holds the keyboard now: then no key of the table acts. */
  keyboardHeld?: () => boolean;
}

/**
 * A text field other than the document: text inputs and any other editable element. A list box
 * (the font list) takes no text, so the document's keys act while it has the focus.
 */
function isTextField(target: EventTarget | null, isDocument: (target: Element) => boolean): boolean {
  if (!(target instanceof Element)) return false;
  if (isDocument(target)) return false;
  if (target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement) return true;
  return target instanceof HTMLElement && target.isContentEditable;
}

/**
 * Decides what one key press runs. A bound key that acts is taken whole: its default is
 * prevented and it goes no further, so the editor's own binding for the same key (bold, undo,
 * strikethrough on Ctrl+Shift+S) never runs as well. A key left to a text field, an unbound key
 * and a key that passes on (Escape) reach their target as usual.
 */
export function dispatchKey<Ctx>(event: KeyboardEvent, registry: CommandRegistry<Ctx>, ctx: Ctx, options: KeyDispatcherOptions): boolean {
  if (event.isComposing || options.keyboardHeld?.()) return false;
  const def = registry.commandForKey(event);
  if (!def || def.keysActNatively) return false;
  if (def.keyScope === 'outsideFields' && isTextField(event.target, options.isDocument)) return false;
  if (!def.passKeyOn) {
    event.preventDefault();
    event.stopPropagation();
  }
  registry.run(def.id, ctx);
  return true;
}

/**
 * Listens before anything else on the page (window, capture phase), so the table decides
 * before the editor's key handling. Answers a function that stops listening.
 */
export function installKeyDispatcher<Ctx>(
  win: Window,
  registry: CommandRegistry<Ctx>,
  currentContext: () => Ctx,
  options: KeyDispatcherOptions,
): () => void {
  const onKeyDown = (event: KeyboardEvent) => void dispatchKey(event, registry, currentContext(), options);
  win.addEventListener('keydown', onKeyDown, true);
  return () => win.removeEventListener('keydown', onKeyDown, true);
}
