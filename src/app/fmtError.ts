/** The text shown for any failure value: host failures arrive as plain text and pass unchanged. */
export function fmtError(failure: unknown): string {
  if (failure instanceof Error) return failure.message || String(failure);
  if (typeof failure === 'string') return failure;
  try {
    const json = JSON.stringify(failure);
    if (json !== undefined) return json;
  } catch {
    // Cyclic or otherwise unserialisable: fall back to the plain text form.
  }
  return String(failure);
}

/** The script engine's own kinds of failure: their texts ("Invalid array length") are for developers, never for the user. */
const ENGINE_FAILURES: readonly ErrorConstructor[] = [RangeError, TypeError, SyntaxError, ReferenceError, EvalError, URIError];

/** What an open says of a failure its reader did not put in words of its own. */
export const UNREADABLE_FILE = 'This file is damaged, or holds something this version of Folira cannot read.';

/**
 * The text an open shows for its failure: the reader's or the host's own sentence, or, for a failure that
 * nothing expected (the engine's own error), a plain sentence, with the engine's text kept for the console.
 */
export function openFailureText(failure: unknown): string {
  if (failure instanceof Error && ENGINE_FAILURES.some((kind) => Object.getPrototypeOf(failure) === kind.prototype)) {
    console.error('[QIRO Folira] open failed:', failure);
    return UNREADABLE_FILE;
  }
  return fmtError(failure);
}
