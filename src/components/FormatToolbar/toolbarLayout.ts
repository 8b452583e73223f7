import type { CSSProperties } from 'react';

/** One button of the format toolbar: the command it runs, what it shows and its accessible label. */
export interface ToolbarButton {
  command: string;
  text: string;
  label: string;
  /** The sign's own look (bold B, struck S). */
  style?: CSSProperties;
  wide?: boolean;
}

export type ToolbarGroup = { buttons: readonly ToolbarButton[] } | { lists: true };

/** The seven groups in order; the second holds the font and size lists. */
export const TOOLBAR_GROUPS: readonly ToolbarGroup[] = [
  {
    buttons: [
      { command: 'edit.undo', text: '\u21b6', label: 'Undo' },
      { command: 'edit.redo', text: '\u21b7', label: 'Redo' },
    ],
  },
  { lists: true },
  {
    buttons: [
      { command: 'format.bold', text: 'B', label: 'Bold', style: { fontWeight: 700 } },
      { command: 'format.italic', text: 'I', label: 'Italic', style: { fontStyle: 'italic' } },
      { command: 'format.underline', text: 'U', label: 'Underline', style: { textDecoration: 'underline' } },
      { command: 'format.strike', text: 'S', label: 'Strikethrough', style: { textDecoration: 'line-through' } },
      { command: 'format.code', text: '</>', label: 'Inline code' },
    ],
  },
  {
    buttons: [
      { command: 'format.align.left', text: '\u2261', label: 'Align left' },
      { command: 'format.align.center', text: '\u2263', label: 'Align center' },
      { command: 'format.align.right', text: '\u2261', label: 'Align right' },
      { command: 'format.align.justify', text: '\u2630', label: 'Justify' },
    ],
  },
  {
    buttons: [
      { command: 'format.bulletList', text: '\u2022', label: 'Bullet list' },
      { command: 'format.orderedList', text: '1.', label: 'Numbered list' },
      { command: 'format.blockquote', text: '\u201c', label: 'Blockquote' },
    ],
  },
  {
    buttons: [
      { command: 'insert.link', text: '\u26d3', label: 'Insert link' },
      { command: 'insert.image', text: '\ud83d\uddbc', label: 'Insert image' },
      { command: 'insert.table', text: '\u229e', label: 'Insert table' },
    ],
  },
  { buttons: [{ command: 'format.clear', text: 'Clear', label: 'Clear formatting', wide: true }] },
];
