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
