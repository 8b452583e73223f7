/**
 * Key bindings written the way menus show them ("Ctrl+Shift+S", "Ctrl+=", "F11").
 * Ctrl stands for Control or Meta; a letter matches in either case.
 */

export interface KeyChord {
  ctrl: boolean;
  alt: boolean;
  shift: boolean;
  /** The event's key value; letters lower-cased. */
  key: string;
  /** Fits only with exactly the modifiers written: held with Shift or Alt it is another key. */
  exact?: boolean;
}

const MODIFIERS = new Set(['Ctrl', 'Alt', 'Shift']);

export function parseKeyBinding(binding: string): KeyChord {
  // The last part is the key, so "Ctrl++" reads as Ctrl and "+".
  const parts = binding.endsWith('++') ? [...binding.slice(0, -2).split('+'), '+'] : binding.split('+');
  const key = parts.pop() ?? '';
  if (!key || parts.some((part) => !MODIFIERS.has(part))) throw new Error(`not a key binding: ${binding}`);
  return { ctrl: parts.includes('Ctrl'), alt: parts.includes('Alt'), shift: parts.includes('Shift'), key: normaliseKey(key) };
}

export function normaliseKey(key: string): string {
  return key.length === 1 ? key.toLowerCase() : key;
}

export interface KeyEventLike {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

/**
 * How closely a key press fits a chord: null when it does not fit, else the number of
 * modifiers the chord names, so the most specific chord wins ("Ctrl+Shift+S" over "Ctrl+S",
 * "Ctrl+Alt+B" over "Ctrl+B"). A chord without Ctrl or Alt (F11, Escape) fits with any modifiers
 * held; otherwise Ctrl must be as written, and Alt and Shift are required only where the chord
 * names them, unless the chord is exact.
 */
export function chordFit(chord: KeyChord, event: KeyEventLike): number | null {
  if (normaliseKey(event.key) !== chord.key) return null;
  if (!chord.ctrl && !chord.alt) return 0;
  const ctrl = event.ctrlKey || event.metaKey;
  if (ctrl !== chord.ctrl) return null;
  if ((chord.alt && !event.altKey) || (chord.shift && !event.shiftKey)) return null;
  if (chord.exact && (event.altKey !== chord.alt || event.shiftKey !== chord.shift)) return null;
  return Number(chord.ctrl) + Number(chord.alt) + Number(chord.shift);
}

/** Two chords that some key press fits equally well. */
export function chordsClash(a: KeyChord, b: KeyChord): boolean {
  return a.key === b.key && a.ctrl === b.ctrl && a.alt === b.alt && a.shift === b.shift;
}

/** The text a menu shows for a binding: the binding as written. */
export function shortcutLabel(chord: KeyChord): string {
  const key = chord.key.length === 1 ? chord.key.toUpperCase() : chord.key;
  return [chord.ctrl && 'Ctrl', chord.alt && 'Alt', chord.shift && 'Shift', key].filter(Boolean).join('+');
}
