import { trimWhitespace } from '../../file/conversions/whitespace';
import type { AppCommandContext } from './context';

const REFUSED_SCHEMES = ['javascript:', 'data:', 'vbscript:'];

/** The scheme that a typed link may not use, lower-cased, or null when the link is acceptable. */
export function refusedLinkScheme(link: string): string | null {
  const lowered = link.toLowerCase();
  return REFUSED_SCHEMES.some((scheme) => lowered.startsWith(scheme)) ? lowered.slice(0, lowered.indexOf(':')) : null;
}

/** Asks for an address and links the selection to it; script and data addresses are refused. */
export async function insertLinkFromPrompt(ctx: AppCommandContext): Promise<void> {
  if (!ctx.editor) return;
  const answer = await ctx.dialogs.prompt({
    title: 'Insert Link',
    message: 'Enter the URL:',
    defaultValue: 'https://',
    okLabel: 'Insert',
    cancelLabel: 'Cancel',
  });
  const link = answer === null ? '' : trimWhitespace(answer);
  if (!link) return;
  const scheme = refusedLinkScheme(link);
  if (scheme !== null) {
    await ctx.dialogs.alert({
      title: 'Unsafe link scheme',
      message: `Folira does not embed links with the "${scheme}:" scheme. Use http://, https://, or mailto:.`,
      okLabel: 'OK',
    });
    return;
  }
  ctx.editor?.insertLink(link);
}
