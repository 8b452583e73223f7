/**
 * A value as the document gives it, fit to stand in an inline style declaration: nothing that could end the
 * declaration and start another (a `background` naming an address the page would fetch) or hide a character
 * behind an escape. Anything else is left out of the style.
 */
export function inlineStyleValue(value: unknown): string | null {
  if (typeof value === 'number') return Number.isFinite(value) ? String(value) : null;
  if (typeof value !== 'string' || value === '' || /[;{}\\]/.test(value)) return null;
  return value;
}

type RenderedAttribute = { renderHTML?: ((attributes: Record<string, unknown>) => Record<string, unknown> | null) | null };

/** The attribute `name`'s declaration, rendered only when its value is fit for an inline style. */
export function withInlineStyleValue<T extends RenderedAttribute>(name: string, attribute: T): T {
  const render = attribute.renderHTML;
  if (!render) return attribute;
  return {
    ...attribute,
    renderHTML: (attributes: Record<string, unknown>) => {
      const value = inlineStyleValue(attributes[name]);
      return value === null ? {} : render({ ...attributes, [name]: value });
    },
  };
}
