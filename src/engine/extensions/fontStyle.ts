import FontFamily from '@tiptap/extension-font-family';
import { inlineStyleValue } from './styleValue';

const styleValue = (value: string) => value || null;

/** The textStyle attributes fontFamily and fontSize, each read from and written to the span's inline style. */
export const FontStyle = FontFamily.extend({
  addGlobalAttributes() {
    return [
      {
        types: this.options.types,
        attributes: {
          fontFamily: {
            default: null,
            parseHTML: (element) => styleValue(element.style.fontFamily),
            renderHTML: (attributes) => {
              const family = inlineStyleValue(attributes.fontFamily);
              return family ? { style: `font-family: ${family}` } : {};
            },
          },
          fontSize: {
            default: null,
            parseHTML: (element) => styleValue(element.style.fontSize),
            renderHTML: (attributes) => {
              const size = inlineStyleValue(attributes.fontSize);
              return size ? { style: `font-size: ${size}` } : {};
            },
          },
        },
      },
    ];
  },
});
