import { Node } from '@tiptap/core';
import type { Node as PMNode } from '@tiptap/pm/model';

// HTML written into a Markdown file, kept as its source so that a save writes it back as it was.
// The page shows the source as text and never as HTML: no tag of it reaches the page's markup.

const CLASS_NAME = 'folira-html-source';

/** The attribute that holds the source. */
export const HTML_SOURCE_ATTRIBUTE = 'html';

/** The source a node shows, which is also its text wherever the document is read as text; a tree may hold no text there. */
const sourceOf = (node: PMNode): string => {
  const source: unknown = node.attrs[HTML_SOURCE_ATTRIBUTE];
  return typeof source === 'string' ? source : '';
};

/** A node that holds HTML source and shows it in an element of its own, marked by a data attribute. */
function htmlSourceNode(name: string, tag: string, marker: string, inline: boolean, className: string) {
  return Node.create({
    name,
    group: inline ? 'inline' : 'block',
    inline,
    atom: true,
    selectable: true,
    draggable: false,

    addAttributes() {
      return {
        [HTML_SOURCE_ATTRIBUTE]: {
          default: '',
          // The source is the element's text, and the element holds nothing else.
          parseHTML: (element: HTMLElement) => element.textContent ?? '',
          renderHTML: () => ({}),
        },
      };
    },

    parseHTML() {
      return [{ tag: `${tag}[${marker}]` }];
    },

    renderHTML({ node }) {
      return [tag, { [marker]: '', class: className }, sourceOf(node)];
    },

    // The text copied to the clipboard's plain text.
    renderText: ({ node }) => sourceOf(node),

    // The text of the node wherever the document is read as text (`textContent`, `textBetween`).
    extendNodeSchema: (extension) => (extension.name === name ? { leafText: sourceOf } : {}),
  });
}

/** A block of HTML, or an HTML comment, standing between the paragraphs of a Markdown file. */
export const HtmlBlock = htmlSourceNode('htmlBlock', 'div', 'data-html-block', false, `${CLASS_NAME} ${CLASS_NAME}--block`);

/** A tag or comment of HTML inside a paragraph of a Markdown file. */
export const HtmlInline = htmlSourceNode('htmlInline', 'span', 'data-html-inline', true, CLASS_NAME);
