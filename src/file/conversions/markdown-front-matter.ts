// Front matter: the block of YAML settings that a Markdown file may start with, between a line of
// three dashes and a line of three dashes or dots. Only lines that YAML settings are made of count:
// "key: value", items and lines indented under a key, comments and blank lines. A line of prose
// makes the block a rule and text, as Markdown reads it, so that no text is taken for settings.

const OPENING = /^---[ \t]*$/;
const CLOSING = /^(?:---|\.\.\.)[ \t]*$/;
/** A key, plain or quoted, then a colon at the end of the line or before a blank. */
const KEY_LINE = /^(?:"(?:[^"\\]|\\.)*"|'[^']*'|[A-Za-z0-9_$][\w$.-]*)[ \t]*:(?:[ \t]|$)/;
/** Lines that belong to the setting above them: indented, or an item of its list. */
const UNDER_KEY = /^(?:[ \t]+\S|-(?:[ \t]|$))/;
const COMMENT = /^[ \t]*#/;
const BLANK = /^[ \t]*$/;
const LINE = /[^\n]*\n|[^\n]+$/g;

/** The front matter that `markdown` starts with, as written, with the blank lines after it; '' when it has none. */
export function frontMatterOf(markdown: string): string {
  LINE.lastIndex = 0;
  let keys = 0;
  let index = 0;
  for (let match = LINE.exec(markdown); match; match = LINE.exec(markdown), index++) {
    const line = match[0].replace(/\r?\n$/, '');
    if (index === 0) {
      if (!OPENING.test(line)) return '';
    } else if (CLOSING.test(line)) {
      return keys > 0 ? withBlankLinesAfter(markdown, LINE.lastIndex) : '';
    } else if (KEY_LINE.test(line)) {
      keys++;
    } else if (BLANK.test(line)) {
      // Settings start on the line right after the opening one.
      if (index === 1) return '';
    } else if (!COMMENT.test(line) && !(keys > 0 && UNDER_KEY.test(line))) {
      return '';
    }
  }
  return '';
}

function withBlankLinesAfter(markdown: string, end: number): string {
  const blanks = /^(?:[ \t]*\r?\n)*/.exec(markdown.slice(end, end + 4096))?.[0] ?? '';
  return markdown.slice(0, end + blanks.length);
}
