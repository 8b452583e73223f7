/**
 * What a file held beside its document that the editor does not show, kept as the file had it,
 * so that a save in the file's format writes it back.
 */
export interface KeptAside {
  /** A Markdown file's front matter, as written: its two delimiter lines, what they hold, and the blank lines after it. */
  frontMatter?: string;
}
