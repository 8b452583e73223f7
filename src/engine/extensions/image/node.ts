import Image from '@tiptap/extension-image';
import { imageAttributeSpecs, type ImageAttributes } from './attributes';
import { imageElement } from './render';
import { holdShownAddress, releaseShownAddress } from './shownAddresses';

/** The inline image with the program's own formatting attributes and HTML rules. */
export const FoliraImage = Image.extend({
  addAttributes() {
    return imageAttributeSpecs();
  },

  parseHTML() {
    return [{ tag: 'img[src]' }];
  },

  renderHTML({ node }) {
    return imageElement(node.attrs as ImageAttributes);
  },

  // On the page a large picture is drawn from a shared blob address; HTML and the clipboard keep the data address.
  addNodeView() {
    return ({ node }) => {
      const src = (node.attrs as ImageAttributes).src ?? '';
      return {
        dom: imageElement(node.attrs as ImageAttributes, holdShownAddress(src)),
        destroy: () => releaseShownAddress(src),
      };
    };
  },
}).configure({ inline: true, allowBase64: true });
