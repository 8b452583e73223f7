import Link, { isAllowedUri } from '@tiptap/extension-link';

/** Whether an address may become a link: no scheme, or one of the web, mail and messaging schemes. */
export function isAllowedLinkAddress(href: string): boolean {
  return Boolean(isAllowedUri(href));
}

export const FoliraLink = Link.configure({
  openOnClick: false,
  autolink: true,
  HTMLAttributes: { target: '_blank', rel: 'noopener noreferrer', class: null },
});
