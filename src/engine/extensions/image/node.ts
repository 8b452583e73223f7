import type { Editor } from '@tiptap/core';
import Image from '@tiptap/extension-image';
import { imageAttributeSpecs, type ImageAttributes } from './attributes';
import { imageElement } from './render';
import { isRemoteAddress, RemotePictures, REMOTE_PICTURE_PLACEHOLDER } from './remotePictures';
import { holdShownAddress, releaseShownAddress } from './shownAddresses';

export interface ImageStorage {
  remotePictures: RemotePictures;
}

/** The remote pictures of the document `editor` holds. */
export function remotePicturesOf(editor: Editor): RemotePictures {
  return (editor.storage.image as ImageStorage).remotePictures;
}

let apart: Document | undefined;

/** Elements made here fetch nothing: HTML written from the document must not load its remote pictures. */
function documentApart(): Document {
  apart ??= document.implementation.createHTMLDocument('');
  return apart;
}

/** The inline image with the program's own formatting attributes and HTML rules. */
export const FoliraImage = Image.extend({
  addAttributes() {
    return imageAttributeSpecs();
  },

  parseHTML() {
    return [{ tag: 'img[src]' }];
  },

  addStorage(): ImageStorage {
    return { remotePictures: new RemotePictures() };
  },

  renderHTML({ node }) {
    return imageElement(node.attrs as ImageAttributes, undefined, documentApart());
  },

  // On the page a large picture is drawn from a shared blob address, and a remote one waits for the user's
  // choice; HTML and the clipboard keep the node's own address.
  addNodeView() {
    return ({ node, editor }) => {
      const attrs = node.attrs as ImageAttributes;
      const src = attrs.src ?? '';
      if (!isRemoteAddress(src)) {
        return { dom: imageElement(attrs, holdShownAddress(src)), destroy: () => releaseShownAddress(src) };
      }
      const dom = imageElement(attrs, REMOTE_PICTURE_PLACEHOLDER);
      const showing = (own: boolean) => {
        dom.classList.toggle('remote-picture-waiting', !own);
        dom.setAttribute('src', own ? src : REMOTE_PICTURE_PLACEHOLDER);
      };
      showing(false);
      const detach = remotePicturesOf(editor).attach({ show: () => showing(true), hide: () => showing(false) });
      return { dom, destroy: detach };
    };
  },
}).configure({ inline: true, allowBase64: true });
