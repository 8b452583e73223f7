import Link, { isAllowedUri } from '@tiptap/extension-link';
import { Plugin, type Transaction } from '@tiptap/pm/state';
import { ReplaceStep } from '@tiptap/pm/transform';

/** Whether an address may become a link: no scheme, or one of the web, mail and messaging schemes. */
export function isAllowedLinkAddress(href: string): boolean {
  return Boolean(isAllowedUri(href));
}

/**
 * Whether the transactions only insert text ending in a letter or digit at one point: the library's
 * automatic linking acts only once a word ends, yet before it sees that it compares the whole document
 * with the one before, which costs about half a millisecond a keystroke in a long document.
 */
function typesWithinWord(transactions: readonly Transaction[]): boolean {
  if (transactions.length !== 1 || transactions[0].steps.length !== 1) return false;
  const step = transactions[0].steps[0];
  if (!(step instanceof ReplaceStep) || step.from !== step.to) return false;
  const { content, openStart, openEnd } = step.slice;
  if (openStart || openEnd || content.childCount === 0) return false;
  let text = '';
  content.forEach((node) => {
    text = node.isText ? text + node.text : '\n';
  });
  return /[\p{L}\p{N}]$/u.test(text);
}

/** Links typed addresses once their word ends, as the library does, and skips it while a word goes on. */
export const FoliraLink = Link.extend({
  addAttributes() {
    return {
      ...this.parent?.(),
      // The text a link's address shows on pointing, as Markdown files write it after the address.
      title: {
        default: null,
        parseHTML: (element) => element.getAttribute('title'),
        renderHTML: (attributes) => (attributes.title ? { title: attributes.title } : {}),
      },
      // An address a Markdown file wrote bare, as the text it shows: a save as Markdown writes it bare again.
      bare: {
        default: null,
        parseHTML: (element) => (element.hasAttribute('data-bare') ? true : null),
        renderHTML: (attributes) => (attributes.bare ? { 'data-bare': '' } : {}),
      },
    };
  },

  addProseMirrorPlugins() {
    return (this.parent?.() ?? []).map((plugin) => {
      const appendTransaction = plugin.spec.appendTransaction;
      if (!appendTransaction || (plugin.spec.key as { key?: string } | undefined)?.key !== 'autolink$') return plugin;
      return new Plugin({
        ...plugin.spec,
        appendTransaction: (transactions, oldState, newState) =>
          typesWithinWord(transactions) ? undefined : appendTransaction.call(plugin, transactions, oldState, newState),
      });
    });
  },
}).configure({
  openOnClick: false,
  autolink: true,
  HTMLAttributes: { target: '_blank', rel: 'noopener noreferrer', class: null },
});
