/**
 * Where a command's keys act:
 * - "everywhere": in any focus, text fields included (Save, Open, zoom);
 * - "outsideFields": in the document and outside text fields; in a text field (the find bar,
 *   a prompt) the key is left to the field, so Ctrl+Z there undoes the field's typing.
 */
export type KeyScope = 'everywhere' | 'outsideFields';

/**
 * One command, declared once: menus, toolbar, keys and status bar all reach it by id.
 * `Arg` is the value a parametrised entry passes (a heading level, a font name); keys only
 * bind commands that take none.
 */
export interface CommandDef<Ctx, Arg = void> {
  id: string;
  /** The text of its menu entry. */
  label: string;
  /** Key bindings as menus write them; the first is the one menus show. */
  keys?: readonly string[];
  keyScope?: KeyScope;
  /**
   * The keys fit only with exactly the modifiers written, so the same key held with Shift or Alt
   * goes on to its own binding (Ctrl+Shift+B to the editor's block quote, Ctrl+Alt+B to the sidebar).
   */
  keysExact?: boolean;
  /** The key keeps its default action and goes on to the focused element (Escape). */
  passKeyOn?: boolean;
  /**
   * The browser's default action for the keys is this very command (Ctrl+X cuts): the keys
   * are left to it, and bound here so menus show them and no other command takes them.
   */
  keysActNatively?: boolean;
  /** A dry run: whether running now would do something. A command that is not enabled does not run. */
  enabled?: (ctx: Ctx, arg: Arg) => boolean;
  /** Shown as a tick in the menu entry's shortcut place (the current theme). */
  checked?: (ctx: Ctx, arg: Arg) => boolean;
  run: (ctx: Ctx, arg: Arg) => void | Promise<void>;
}

/** A command of any argument type, as the registry stores it. */
// eslint-disable-next-line @typescript-eslint/no-explicit-any
export type AnyCommandDef<Ctx> = CommandDef<Ctx, any>;

/** Declares a command with its argument type checked at the declaration. */
export function defineCommand<Ctx, Arg = void>(def: CommandDef<Ctx, Arg>): CommandDef<Ctx, Arg> {
  return def;
}
