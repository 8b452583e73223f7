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
    return ['img', imageElementAttributes(node.attrs as ImageAttributes)];
  },
}).configure({ inline: true, allowBase64: true });
