import type { Attribute } from '@tiptap/core';
import Highlight from '@tiptap/extension-highlight';
import TextAlign from '@tiptap/extension-text-align';
import { withInlineStyleValue } from './styleValue';

/** The highlight, its colour written into the style only when it is fit to stand there. */
export const FoliraHighlight = Highlight.extend({
  addAttributes() {
    const attributes: Record<string, Attribute> = this.parent?.() ?? {};
    return attributes.color ? { ...attributes, color: withInlineStyleValue('color', attributes.color) } : attributes;
  },
});

/** Paragraph and heading alignment, written into the style only when the value is fit to stand there. */
export const FoliraTextAlign = TextAlign.extend({
  addGlobalAttributes() {
    return (this.parent?.() ?? []).map((entry) => ({
      ...entry,
      attributes: Object.fromEntries(
        Object.entries(entry.attributes).map(([name, attribute]) => [name, attribute && withInlineStyleValue(name, attribute)]),
      ),
    }));
  },
});
