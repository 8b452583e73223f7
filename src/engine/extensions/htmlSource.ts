import { Node } from '@tiptap/core';

// HTML written into a Markdown file, kept as its source so that a save writes it back as it was.
// The page shows the source as text and never as HTML: no tag of it reaches the page's markup.

const htmlAttribute = {
  html: {
    default: '',
    // The source is the element's text, and the element holds nothing else.
    parseHTML: (element: HTMLElement) => element.textContent ?? '',
    renderHTML: () => ({}),
  },
};

/** A block of HTML, or an HTML comment, standing between the paragraphs of a Markdown file. */
export const HtmlBlock = Node.create({
  name: 'htmlBlock',
  group: 'block',
  atom: true,
  selectable: true,
  draggable: false,

  addAttributes: () => htmlAttribute,

  parseHTML() {
    return [{ tag: 'div[data-html-block]' }];
  },

  renderHTML({ node }) {
    return ['div', { 'data-html-block': '', class: 'folira-html-source folira-html-source--block' }, String(node.attrs.html)];
  },
});

/** A tag or comment of HTML inside a paragraph of a Markdown file. */
export const HtmlInline = Node.create({
  name: 'htmlInline',
  group: 'inline',
  inline: true,
  atom: true,
  selectable: true,
  draggable: false,

  addAttributes: () => htmlAttribute,

  parseHTML() {
    return [{ tag: 'span[data-html-inline]' }];
  },

  renderHTML({ node }) {
    return ['span', { 'data-html-inline': '', class: 'folira-html-source' }, String(node.attrs.html)];
  },
});
