/** A tooltip: the label, and the shortcut in parentheses when there is one ("Bold (Ctrl+B)"). */
export function withShortcut(label: string, shortcut: string): string {
  return shortcut ? `${label} (${shortcut})` : label;
}
