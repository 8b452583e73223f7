import Image from '@tiptap/extension-image';
import { imageAttributeSpecs, type ImageAttributes } from './attributes';
import { imageElementAttributes } from './render';

/** The inline image with the program's own formatting attributes and HTML rules. */
export const FoliraImage = Image.extend({
  addAttributes() {
    return imageAttributeSpecs();
  },

  parseHTML() {
    return [{ tag: 'img[src]' }];
  },

  renderHTML({ node }) {
    // Built by hand: the library writes style through cssText, which reorders and rewrites the pieces.
    const img = document.createElement('img');
    for (const [name, value] of Object.entries(imageElementAttributes(node.attrs as ImageAttributes))) {
      img.setAttribute(name, value);
    }
    return img;
  },
}).configure({ inline: true, allowBase64: true });
