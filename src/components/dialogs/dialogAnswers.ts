/** Coerce whatever a dialog hands back into the type its caller awaits. */
export function textOrNull(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

export function booleanOrFalse(value: unknown): boolean {
  return typeof value === 'boolean' ? value : false;
}

export function indexOrNull(value: unknown): number | null {
  return typeof value === 'number' && Number.isInteger(value) && value >= 0 ? value : null;
}
