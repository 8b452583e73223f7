import { Node } from '@tiptap/core';
import { insertPageBreak } from './insertPageBreak';

declare module '@tiptap/core' {
  interface Commands<ReturnType> {
    pageBreak: {
      /** Inserts a page break at the start of the selection, followed by an empty paragraph. */
      setPageBreak: () => ReturnType;
    };
  }
}

/** A forced page break: a selectable block without content. */
export const PageBreak = Node.create({
  name: 'pageBreak',
  group: 'block',
  atom: true,
  selectable: true,
  draggable: false,

  parseHTML() {
    return [
      { tag: 'div[data-page-break]' },
      // Above the horizontal rule's plain `hr` rule, so a marked hr stays a page break.
      { tag: 'hr[data-page-break]', priority: 60 },
    ];
  },

  renderHTML() {
    return [
      'div',
      { 'data-page-break': 'true', class: 'folira-page-break' },
      ['span', { class: 'folira-page-break__label' }, 'Page Break'],
    ];
  },

  addCommands() {
    return {
      setPageBreak:
        () =>
        ({ tr, dispatch }) => {
          if (dispatch) insertPageBreak(tr);
          return true;
        },
    };
  },

  addKeyboardShortcuts() {
    return {
      'Mod-Enter': () => this.editor.commands.setPageBreak(),
    };
  },
});
