import { Extension } from '@tiptap/core';

/**
 * Whether a list's items stand apart, with blank lines between them, as a Markdown file may write
 * them ("loose"); the editor shows both kinds alike and keeps this for a save as Markdown.
 */
export const LooseLists = Extension.create({
  name: 'looseLists',

  addGlobalAttributes() {
    return [
      {
        types: ['bulletList', 'orderedList'],
        attributes: {
          loose: {
            default: false,
            parseHTML: (element) => element.hasAttribute('data-loose'),
            renderHTML: (attributes) => (attributes.loose ? { 'data-loose': '' } : {}),
          },
        },
      },
    ];
  },
});
