/** Names as a sentence lists them: "a", "a and b", "a, b and c". */
export function spokenList(names: readonly string[]): string {
  return names.length < 2 ? names.join('') : `${names.slice(0, -1).join(', ')} and ${names[names.length - 1]}`;
}
