import { chordFit, chordsClash, parseKeyBinding, shortcutLabel, type KeyChord, type KeyEventLike } from './keyBinding';
import type { AnyCommandDef } from './types';

interface BoundChord {
  chord: KeyChord;
  id: string;
}

/**
 * The one table of commands. Registering a second command under an id, or a key that another
 * command already binds, fails at once, so no key can run two things.
 */
export class CommandRegistry<Ctx> {
  private readonly commands = new Map<string, AnyCommandDef<Ctx>>();
  private readonly chords: BoundChord[] = [];

  register(...defs: readonly AnyCommandDef<Ctx>[]): this {
    for (const def of defs) {
      if (this.commands.has(def.id)) throw new Error(`command registered twice: ${def.id}`);
      const chords = (def.keys ?? []).map((binding) => ({ ...parseKeyBinding(binding), exact: !!def.keysExact }));
      for (const chord of chords) {
        const clash = this.chords.find((bound) => chordsClash(bound.chord, chord));
        if (clash) throw new Error(`${shortcutLabel(chord)} is bound to both ${clash.id} and ${def.id}`);
      }
      this.commands.set(def.id, def);
      this.chords.push(...chords.map((chord) => ({ chord, id: def.id })));
    }
    return this;
  }

  has(id: string): boolean {
    return this.commands.has(id);
  }

  get(id: string): AnyCommandDef<Ctx> {
    const def = this.commands.get(id);
    if (!def) throw new Error(`no such command: ${id}`);
    return def;
  }

  all(): AnyCommandDef<Ctx>[] {
    return [...this.commands.values()];
  }

  isEnabled(id: string, ctx: Ctx, arg?: unknown): boolean {
    const def = this.get(id);
    return def.enabled ? def.enabled(ctx, arg) : true;
  }

  isChecked(id: string, ctx: Ctx, arg?: unknown): boolean {
    const def = this.get(id);
    return def.checked ? def.checked(ctx, arg) : false;
  }

  /**
   * Runs the command when its dry run allows; commands report their own failures. Answers
   * what the command answers, so a caller can wait for one that waits (a dialog, the host).
   */
  run(id: string, ctx: Ctx, arg?: unknown): void | Promise<void> {
    if (!this.isEnabled(id, ctx, arg)) return;
    return this.get(id).run(ctx, arg);
  }

  /** The shortcut text of the command's first binding, or "" when it has none. */
  shortcut(id: string): string {
    const first = this.get(id).keys?.[0];
    return first ? shortcutLabel(parseKeyBinding(first)) : '';
  }

  /** The command a key press is bound to: the most specific chord that fits. */
  commandForKey(event: KeyEventLike): AnyCommandDef<Ctx> | null {
    let best: { fit: number; id: string } | null = null;
    for (const { chord, id } of this.chords) {
      const fit = chordFit(chord, event);
      if (fit !== null && (!best || fit > best.fit)) best = { fit, id };
    }
    return best ? this.get(best.id) : null;
  }
}
