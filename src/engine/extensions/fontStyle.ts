import FontFamily from '@tiptap/extension-font-family';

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
            renderHTML: (attributes) =>
              attributes.fontFamily ? { style: `font-family: ${attributes.fontFamily}` } : {},
          },
          fontSize: {
            default: null,
            parseHTML: (element) => styleValue(element.style.fontSize),
            renderHTML: (attributes) =>
              attributes.fontSize ? { style: `font-size: ${attributes.fontSize}` } : {},
          },
        },
      },
    ];
  },
});
