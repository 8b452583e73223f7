import { describe, expect, test } from 'vitest';
import { jsonToMarkdown, markdownToJson, readMarkdownFile } from './markdown';
import { markdownLosses } from './markdown-losses';
import { childrenOf, type DocNode } from './document-tree';
import { br, cell, code, doc, h, hr, image, li, link, bareLink, ol, p, pageBreak, quote, row, t, table, th, ul } from '../testing/tree-builders';

const ordered = (start: number, ...items: DocNode[]): DocNode => ({ type: 'orderedList', attrs: { start }, content: items });
const fenced = (language: string, text: string): DocNode => ({ type: 'codeBlock', attrs: { language }, content: [t(text)] });
const picture = (src: string, alt: string | null, title: string | null = null): DocNode => ({ type: 'image', attrs: { src, alt, title } });
const centred = (text: string): DocNode => ({ type: 'paragraph', attrs: { textAlign: 'center' }, content: [t(text)] });
const loose = (list: DocNode): DocNode => ({ ...list, attrs: { ...list.attrs, loose: true } });
const htmlBlock = (html: string): DocNode => ({ type: 'htmlBlock', attrs: { html } });
const html = (source: string, ...marks: DocNode['marks'] & object): DocNode => ({ type: 'htmlInline', attrs: { html: source }, ...(marks.length ? { marks } : {}) });
const titled = (href: string, title: string) => ({ type: 'link', attrs: { href, title } });
const withoutBare = (node: DocNode): DocNode => ({ ...node, marks: node.marks?.map((mark) => (mark.type === 'link' ? link(String(mark.attrs?.href)) : mark)) });

describe('what the writer writes, the reader reads back as the same tree', () => {
  test.each<[string, DocNode]>([
    ['headings of each level', doc(h(1, 'One'), h(2, 'Two'), h(3, 'Three'))],
    ['bold, italic, inline code, strike', doc(p(t('b', 'bold'), ' ', t('i', 'italic'), ' ', t('c', 'code'), ' ', t('s', 'strike')))],
    ['marks that overlap', doc(p(t('a', 'bold'), t('b', 'bold', 'italic'), t('c', 'italic'), ' d'))],
    ['marks that start and end together', doc(p(t('all', 'bold', 'italic', 'strike')))],
    ['emphasis between punctuation and words', doc(p(t('"q"', 'bold'), 'b ', t('a', 'bold', 'italic'), t('c', 'italic'), 'd'))],
    ['a "!" right before a link', doc(p('wow!', t('x', link('https://e.org'))))],
    ['a mark around a word inside a word', doc(p('un', t('believ', 'italic'), 'able'))],
    ['a link with marks inside and around', doc(p(t('go ', link('https://e.org/a_b?x=1&y=(2)')), t('here', link('https://e.org/a_b?x=1&y=(2)'), 'bold')))],
    ['a link to an address with blanks', doc(p(t('file', link('my notes/a b.md'))))],
    ['inline code holding backquotes and blanks', doc(p(t('a `b` c', 'code'), ' ', t(' padded ', 'code'), ' ', t('`', 'code')))],
    ['inline code with markup characters', doc(p(t('*not* [x](y) <b>', 'code')))],
    ['characters that would read as markup', doc(p('*stars* _under_ `tick` [brackets](x) <tag> ~~s~~ a|b \\ &amp; &#35; !'))],
    ['block markers at the start of a paragraph', doc(p('# not a heading'), p('> not a quote'), p('- not a list'), p('+ nor this'), p('1. not numbered'), p('2) nor this'), p('---'), p('==='))],
    ['a hash after a blank in a heading', doc(h(2, 'C# and F #'))],
    ['blanks at the edges of a paragraph and of its lines', doc(p('    four blanks'), p('\ttab'), p('trailing  '), p('a ', br, '  b'))],
    ['hard breaks', doc(p('one', br, 'two', br, t('three', 'bold')))],
    ['bold across a hard break', doc(p(t('a', 'bold'), br, t('b', 'bold')))],
    ['a bullet list', doc(ul(li(p('a')), li(p('b'))))],
    ['a numbered list from 1', doc(ol(li(p('a')), li(p('b'))))],
    ['a numbered list from 7', doc(ordered(7, li(p('a')), li(p('b'))))],
    ['nested lists three deep', doc(ul(li(p('a'), ol(li(p('b'), ul(li(p('c')), li(p('d')))))), li(p('e'))))],
    // Markdown keeps an item's blocks apart only in a loose list.
    ['a nested list counting from 3', doc(loose(ul(li(p('a'), ordered(3, li(p('b')))))))],
    ['an item with two paragraphs', doc(loose(ol(li(p('one'), p('more')), li(p('two')))))],
    ['an item holding a code block and a quotation', doc(loose(ul(li(p('a'), fenced('sh', 'ls -l\n  cd /'), quote(p('q'))))))],
    ['a loose bullet list and a loose numbered one', doc(loose(ul(li(p('a')), li(p('b')))), loose(ordered(4, li(p('c')), li(p('d')))))],
    ['a tight list inside a loose one', doc(loose(ul(li(p('a'), ul(li(p('b')), li(p('c')))), li(p('d')))))],
    ['a tight list whose items hold code, a quotation and a heading', doc(ul(li(p('a'), fenced('sh', 'ls'), p('after code')), li(p('b'), quote(p('q'))), li(p('c'), h(2, 'H'), p('d'))))],
    ['a tight list whose item holds code after a list', doc(ul(li(p('a'), ul(li(p('b'))), fenced('js', 'x'))))],
    ['a table cell holding a pipe in code', doc(table(row(th(p(t('a|b', 'code')), ), th(p('x|y')))))],
    ['task boxes, open and ticked', doc(ul(li(p('[ ] to do')), li(p('[x] done'))), ol(li(p('[X] first'))))],
    ['HTML blocks and comments between paragraphs', doc(htmlBlock('<div align="center">\n  <img src="logo.svg" width="200">\n</div>'), p('text'), htmlBlock('<!-- a\n\nnote -->'))],
    ['an HTML block in a list item and a quotation', doc(loose(ul(li(p('a'), htmlBlock('<details>')))), quote(htmlBlock('<br>')))],
    ['inline HTML holding a pipe in a table cell', doc(table(row(th(p(html('<span title="a|b">'), 'x', html('</span>'))), th(p('y')))))],
    ['inline HTML among marks and in a table', doc(p('Press ', html('<kbd>'), 'Ctrl', html('</kbd>'), ' ', t('now', 'bold'), html('<br/>', { type: 'bold' })), table(row(th(p('a', html('<sup>'), '1', html('</sup>'))))))],
    ['a link with a title and one without', doc(p(t('docs', titled('https://e.org/d', 'The "docs"')), ' ', t('plain', link('https://e.org'))))],
    ['addresses shown as themselves', doc(p(t('https://e.org/a_b*c', link('https://e.org/a_b*c')), ' and ', t('me@e.org', link('mailto:me@e.org'))))],
    ['a bold link', doc(p(t('x', link('https://e.org'), 'bold')))],
    ['an empty item', doc(ul(li(p()), li(p('b'))))],
    ['an item that starts with a nested list', doc(ul(li(p(), ul(li(p('inner')))), li(p(), ol(li(p('x'))))))],
    ['two bullet lists in a row', doc(ul(li(p('a'))), ul(li(p('b'))))],
    ['two nested lists of one kind in a row', doc(ul(li(p('a'), ul(li(p('b'))), ul(li(p('c')))), li(p('d'), ol(li(p('e'))), ol(li(p('f'))))))],
    ['two numbered lists in a row', doc(ol(li(p('a'))), ol(li(p('b'))))],
    ['a quotation of two paragraphs', doc(quote(p('a'), p('b')))],
    ['a quotation holding a list and a quotation', doc(quote(ul(li(p('a'))), quote(p('deep'))))],
    ['a fenced code block with a language', doc(fenced('js', 'const a = 1;\n\n  return a;'))],
    ['a code block holding a fence and a final line end', doc(code('```\nx\n```\n'))],
    ['an empty code block', doc({ type: 'codeBlock' })],
    ['a horizontal rule between paragraphs', doc(p('a'), hr, p('b'))],
    ['a table with a header row', doc(table(row(th(p('H1')), th(p(t('H2', 'bold')))), row(cell(p('a|b')), cell(p(t('c', 'code')))), row(cell(p()), cell(p('d')))))],
    ['a table without a header row', doc(table(row(cell(p('a')), cell(p('b')))))],
    ['a table with a left-aligned column', doc(table(row(th({ type: 'paragraph', attrs: { textAlign: 'left' }, content: [t('l')] }), th(p('n')))))],
    ['a table with a centred and a right-aligned column', doc(table(row(th(centred('c')), th({ type: 'paragraph', attrs: { textAlign: 'right' }, content: [t('r')] })), row(cell(centred('1')), cell({ type: 'paragraph', attrs: { textAlign: 'right' }, content: [t('2')] }))))],
    ['a picture at an address, linked', doc(p('see ', picture('https://e.org/p.png', 'a [pic]', 'Title "q"'), ' and ', { ...picture('p.png', null), marks: [link('https://e.org')] }))],
    ['words outside ASCII', doc(p('één — 😀 ✓'))],
  ])('%s', (_, tree) => {
    expect(markdownToJson(jsonToMarkdown(tree))).toEqual(tree);
  });

  test('an empty document', () => {
    expect(jsonToMarkdown(doc())).toBe('\n');
    expect(markdownToJson(jsonToMarkdown(doc()))).toEqual(doc(p()));
  });
});

describe('jsonToMarkdown', () => {
  test.each<[string, DocNode, string]>([
    ['blocks separated by a blank line', doc(h(2, 'Title'), p('a'), p('b')), '## Title\n\na\n\nb\n'],
    ['a tight nested list', doc(ul(li(p('a'), ul(li(p('b')))), li(p('c')))), '- a\n  - b\n- c\n'],
    ['a numbered item with a second paragraph', doc(ol(li(p('one'), p('more')))), '1. one\n\n   more\n'],
    ['a list after a list of its kind changes marker', doc(ul(li(p('a'))), ul(li(p('b'))), ul(li(p('c')))), '- a\n\n* b\n\n- c\n'],
    ['a quotation', doc(quote(p('a'), p('b'))), '> a\n>\n> b\n'],
    ['a code block', doc(fenced('js', 'x = 1')), '```js\nx = 1\n```\n'],
    ['a table', doc(table(row(th(p('H1')), th(p('H2'))), row(cell(p('a')), cell(p('b'))))), '| H1 | H2 |\n| --- | --- |\n| a | b |\n'],
    ['a hard break', doc(p('a', br, 'b')), 'a\\\nb\n'],
    ['an item whose first paragraph is empty', doc(ul(li(p(), p('more')))), '- more\n'],
    ['blanks at the edges of marked text stay outside the stars', doc(p('a', t(' bold ', 'bold'), 'b')), 'a **bold** b\n'],
    ['a line feed inside text is a hard break', doc(p('a\nb')), 'a\\\nb\n'],
    ['a hard break that ends a paragraph shows nothing', doc(p('a', br)), 'a\n'],
    ['escapes', doc(p('1. a *b* # c')), '1\\. a \\*b\\* # c\n'],
    ['what Markdown does not hold is left out', doc(p('a'), pageBreak, image('data:image/png;base64,AAAA'), p(t('u', 'underline'), image('data:x')), p()), 'a\n\nu\n'],
    ['a loose list', doc(loose(ul(li(p('a')), li(p('b'))))), '- a\n\n- b\n'],
    ['task boxes are not escaped', doc(ul(li(p('[ ] to do')), li(p('[x] done')))), '- [ ] to do\n- [x] done\n'],
    ['brackets that are no task box are', doc(ul(li(p('[ ]'))), p('[ ] not in a list'), ul(li(p('a [ ] b')))), '- \\[ \\]\n\n\\[ \\] not in a list\n\n- a \\[ \\] b\n'],
    ['HTML as it was written', doc(htmlBlock('<p align="center">\n<img src="a.png">\n</p>'), p('a', html('<br>'), 'b')), '<p align="center">\n<img src="a.png">\n</p>\n\na<br>b\n'],
    ['inline HTML keeps its lines in a paragraph, not their blanks', doc(p(html('<img\n     src="x"\n     alt="y">'))), '<img\nsrc="x"\nalt="y">\n'],
    ['but not a line that would start a block, nor in a heading', doc(p(html('<b\n  >')), h(2, 'a', ), { type: 'heading', attrs: { level: 2 }, content: [html('<img\n src="x">')] }), '<b >\n\n## a\n\n## <img src="x">\n'],
    ['an HTML block in a table cell goes on the cell\'s line, its pipes escaped', doc(table(row(th(htmlBlock('<img\n  alt="a|b">'), p('c'))))), '| <img alt="a\\|b"> c |\n| --- |\n'],
    ['pipes of code in a table cell are escaped', doc(table(row(th(p(t('a|b', 'code')))))), '| `a\\|b` |\n| --- |\n'],
    ['a bold link keeps the link inside', doc(p('Read ', t('docs', link('https://e.org'), 'bold'), '.')), 'Read **[docs](https://e.org)**.\n'],
    ['emphasis that ends at a hard break closes before it', doc(p(t('a', 'bold', 'italic'), br, t('b', 'italic'))), '***a**\\\nb*\n'],
    ['an address shown as itself, and a link whose text differs', doc(p(t('https://e.org/x_y', link('https://e.org/x_y')), ' ', t('e.org', link('https://e.org')))), '<https://e.org/x_y> [e.org](https://e.org)\n'],
  ])('%s', (_, tree, markdown) => expect(jsonToMarkdown(tree)).toBe(markdown));

  test.each([
    ['web and mail addresses in a sentence', 'See https://example.org/a and www.example.com/b, or mail me@example.org.\n'],
    ['an address in parentheses and at a line end', 'Docs (https://example.org/x_y) and\\\nhttps://example.org/path?q=1&r=2\n'],
    ['addresses in a list, a heading and a table', '# https://example.org\n\n- https://example.org/one\n- ftp://example.org/two\n\n| a |\n| --- |\n| https://example.org/cell |\n'],
    ['an address written in angle brackets stays in them', 'See <https://example.org/a> here.\n'],
  ])('%s: a bare address stays as written', (_, markdown) => {
    expect(jsonToMarkdown(markdownToJson(markdown))).toBe(markdown);
  });

  test.each<[string, DocNode, string]>([
    ['an address that would run into the word after it', doc(p(t('https://e.org/a', bareLink('https://e.org/a')), 'b')), '<https://e.org/a>b\n'],
    ['a bold address', doc(p(t('https://e.org/a', bareLink('https://e.org/a'), 'bold'))), '**<https://e.org/a>**\n'],
    ['an address whose text has changed', doc(p(t('https://e.org/ab', bareLink('https://e.org/a')))), '[https://e.org/ab](https://e.org/a)\n'],
  ])('a bare address that would not read back as itself gets angle brackets: %s', (_, tree, markdown) => {
    expect(jsonToMarkdown(tree)).toBe(markdown);
    expect(markdownToJson(markdown)).toEqual(doc(p(...childrenOf(childrenOf(tree)[0]).map(withoutBare))));
  });

  test('front matter kept aside goes first, as it was written', () => {
    expect(jsonToMarkdown(doc(h(1, 'T')), { frontMatter: '---\ntitle: T\n---\n\n' })).toBe('---\ntitle: T\n---\n\n# T\n');
  });

  test('a tree without content counts as empty', () => {
    expect(jsonToMarkdown({ type: 'doc' })).toBe('\n');
  });
});

describe('markdownToJson reads Markdown written elsewhere', () => {
  test.each<[string, string, DocNode]>([
    ['empty text', '', doc(p())],
    ['blank lines only', '\n  \n\t\n', doc(p())],
    ['hand-wrapped lines join into one paragraph', 'one\ntwo\r\nthree\n\nfour', doc(p('one two three'), p('four'))],
    ['two trailing blanks make a hard break', 'a  \nb', doc(p('a', br, 'b'))],
    ['underlined headings and deeper levels', 'Title\n=====\n\nSub\n---\n\n#### Four\n###### Six', doc(h(1, 'Title'), h(2, 'Sub'), h(3, 'Four'), h(3, 'Six'))],
    ['closing hashes of a heading', '## Title ##', doc(h(2, 'Title'))],
    ['underscores for emphasis', '__bold__ and _italic_', doc(p(t('bold', 'bold'), ' and ', t('italic', 'italic')))],
    ['a nested list with star markers and four-blank indents', '* a\n    * b\n* c', doc(ul(li(p('a'), ul(li(p('b')))), li(p('c'))))],
    ['a loose list', '- a\n\n- b', doc(loose(ul(li(p('a')), li(p('b')))))],
    ['a list loose only deeper down stays tight', '- a\n\n  > q\n- b', doc(loose(ul(li(p('a'), quote(p('q'))), li(p('b')))))],
    ['a tight list whose item holds a quotation', '- a\n  > q\n- b', doc(ul(li(p('a'), quote(p('q'))), li(p('b'))))],
    ['a lazy continuation line', '- a\nb', doc(ul(li(p('a b'))))],
    ['an indented code block', '    code\n      more', doc(code('code\n  more'))],
    ['a tilde fence', '~~~python\nx\n~~~', doc(fenced('python', 'x'))],
    ['a table without outer pipes', 'a | b\n--|--\n1 | 2', doc(table(row(th(p('a')), th(p('b'))), row(cell(p('1')), cell(p('2')))))],
    ['a reference link', '[text][r]\n\n[r]: https://e.org "T"', doc(p(t('text', { type: 'link', attrs: { href: 'https://e.org', title: 'T' } })))],
    ['an autolink', '<https://e.org>', doc(p(t('https://e.org', link('https://e.org'))))],
    ['a script address is not a link', '[x](javascript:alert(1))', doc(p('[x](javascript:alert(1))'))],
    ['inline HTML is kept as its source', 'a <b>x</b> <!-- c -->', doc(p('a ', html('<b>'), 'x', html('</b>'), ' ', html('<!-- c -->')))],
    ['an HTML block is kept as its source', '<div>\n*not emphasis*\n</div>\n\n*emphasis*', doc(htmlBlock('<div>\n*not emphasis*\n</div>'), p(t('emphasis', 'italic')))],
    ['a bare address is a link, as GitHub shows it', 'see https://e.org/a_b or me@e.org, not e.org', doc(p('see ', t('https://e.org/a_b', bareLink('https://e.org/a_b')), ' or ', t('me@e.org', bareLink('mailto:me@e.org')), ', not e.org'))],
    ['a footnote stays text where it is written', 'a[^1]\n\n[^1]: https://e.org', doc(p('a[^1]'), p('[^1]: ', t('https://e.org', bareLink('https://e.org'))))],
    ['entities and escapes', '&amp; &copy; \\*', doc(p('& © *'))],
    ['a block quotation over several lines', '> a\nb\n> c', doc(quote(p('a b c')))],
    ['an empty quotation', '>', doc(quote(p()))],
  ])('%s', (_, markdown, tree) => expect(markdownToJson(markdown)).toEqual(tree));
});

describe('readMarkdownFile keeps front matter aside and names what the editor cannot hold', () => {
  test.each<[string, string, string | undefined, DocNode, Record<string, number> | null]>([
    ['YAML front matter', '---\ntitle: Notes\ntags: [a]\n---\n\n# Notes\n', '---\ntitle: Notes\ntags: [a]\n---\n\n', doc(h(1, 'Notes')), null],
    ['front matter closed by dots, its first line a comment', '---\n# meta\na: 1\n...\ntext', '---\n# meta\na: 1\n...\n', doc(p('text')), null],
    ['a rule and a heading are no front matter', '---\nTitle\n---\n', undefined, doc(hr, h(2, 'Title')), null],
    ['nor is YAML further down', 'a\n\n---\nb: 1\n---\n', undefined, doc(p('a'), hr, h(2, 'b: 1')), null],
    [
      'settings with lists, indented lines, quoted keys and blank lines, as static site generators write them',
      '---\r\nlayout: post\r\ntags:\r\n- docs\r\n- "release notes"\r\nauthor:\r\n  name: Jane\r\n\r\n"long key": >\r\n  folded text\r\n---\r\n\r\nBody',
      '---\r\nlayout: post\r\ntags:\r\n- docs\r\n- "release notes"\r\nauthor:\r\n  name: Jane\r\n\r\n"long key": >\r\n  folded text\r\n---\r\n\r\n',
      doc(p('Body')),
      null,
    ],
    // Prose is no setting: the lines stay text, as Markdown reads them without front matter.
    ['a line with a colon, then prose', '---\nAuthor: Jane\nThis is the introduction.\n---\nBody', undefined, doc(hr, h(2, 'Author: Jane This is the introduction.'), p('Body')), null],
    ['prose with a colon inside', '---\nNote that: the plan changed.\n---\n', undefined, doc(hr, h(2, 'Note that: the plan changed.')), null],
    ['an indented line before any setting', '---\n  indented: 1\n---\n', undefined, doc(hr, h(2, 'indented: 1')), null],
    ['a blank line right after the opening rule', '---\n\ntitle: T\n---\n', undefined, doc(hr, h(2, 'title: T')), null],
    ['comments alone are no settings', '---\n# only a comment\n---\n', undefined, doc(hr, h(1, 'only a comment'), hr), null],
    ['settings never closed', '---\ntitle: T\n\nBody', undefined, doc(hr, p('title: T'), p('Body')), null],
    ['headings below level 3', '#### Four\n\n##### Five\n\n### Three', undefined, doc(h(3, 'Four'), h(3, 'Five'), h(3, 'Three')), { deepHeadings: 2 }],
    ['footnotes', 'a[^1] b[^note]\n\n[^1]: one\n[^note]: two', undefined, doc(p('a[^1] b[^note]'), p('[^1]: one [^note]: two')), { markdownFootnotes: 2 }],
    ['footnotes apart', 'a[^1]\n\n[^1]: one\n\n[^2]: two', undefined, doc(p('a[^1]'), p('[^1]: one'), p('[^2]: two')), { markdownFootnotes: 2 }],
  ])('%s', (_, markdown, frontMatter, tree, leftOut) => {
    expect(readMarkdownFile(markdown)).toEqual({ doc: tree, aside: frontMatter ? { frontMatter } : null, leftOut });
  });
});

describe('markdownLosses names what Markdown cannot hold, each once', () => {
  const styled = (attrs: Record<string, string>) => ({ type: 'textStyle', attrs });
  const aligned = (textAlign: string, text = 'x'): DocNode => ({ type: 'paragraph', attrs: { textAlign }, content: [t(text)] });
  test.each<[string, DocNode, string[]]>([
    ['nothing in a plain document', doc(h(1, 'T'), p(t('b', 'bold'), t('l', link('https://e.org'))), ul(li(p('a'))), code('x'), hr, aligned('left')), []],
    ['underline and highlight', doc(p(t('u', 'underline'), t('h', 'highlight'), t('u2', 'underline'))), ['underline', 'highlight']],
    ['colour, font and size', doc(p(t('c', styled({ color: 'red' })), t('f', styled({ fontFamily: 'Georgia', fontSize: '14pt' })))), ['colour', 'font', 'font size']],
    ['a centred paragraph', doc(aligned('center')), ['alignment']],
    ['a table column centred throughout is carried', doc(table(row(th(aligned('center'))), row(cell(aligned('center'))))), []],
    ['a table column aligned in part', doc(table(row(th(aligned('center'))), row(cell(p('x'))))), ['alignment']],
    ['a table column left-aligned in part looks as if it were not', doc(table(row(th(aligned('left'))), row(cell(p('x'))))), []],
    ['a justified table column', doc(table(row(th(aligned('justify'))))), ['alignment']],
    ['pictures held as data, not those at an address', doc(p(image('data:image/png;base64,AAAA'), image('https://e.org/p.png'))), ['pictures held as data']],
    ['page breaks', doc(p('a'), pageBreak), ['page breaks']],
    ['HTML source, which Markdown writes as it is', doc(htmlBlock('<div>'), p(html('<br>')), table(row(th(htmlBlock('<hr>'))))), []],
    ['merged cells and cells of several lines', doc(table(row({ type: 'tableCell', attrs: { colspan: 2 }, content: [p('a'), p('b')] }), row(cell(p('a', br, 'b'))))), ['merged table cells', 'more than one line in a table cell']],
  ])('%s', (_, tree, names) => expect(markdownLosses(tree)).toEqual(names));
});
