// Pandoc's HTML of two Markdown files, put in one form where they render alike in a browser.

/**
 * Emphasis around exactly a link's words goes outside the link (the editor keeps no order between
 * the two), and a link that pandoc nests in a link to the same address (it links an address written
 * as a link's own words) becomes the one link it shows.
 */
export function renderedAlike(html: string): string {
  return html
    .replace(/<a ([^>]*)><(em|strong|del)>((?:(?!<\/?a[ >])[\s\S])*?)<\/\2><\/a>/g, '<$2><a $1>$3</a></$2>')
    .replace(/<a href="([^"]*)">\s*<a href="\1"[^>]*>([^<]*)<\/a>\s*<\/a>/g, '<a href="$1">$2</a>');
}
