import { describe, expect, test } from 'vitest';
import { htmlPieces } from './html-pieces';

describe('htmlPieces', () => {
  test.each([
    ['one piece per top-level element', '<p>a</p><h1>b</h1><ul><li><p>c</p></li></ul>', 1, ['<p>a</p>', '<h1>b</h1>', '<ul><li><p>c</p></li></ul>']],
    ['pieces of at least the size asked', '<p>a</p><p>b</p><p>c</p>', 16, ['<p>a</p><p>b</p>', '<p>c</p>']],
    ['pictures and breaks close themselves', '<p><img src="x" /><br>a</p><hr><p>b</p>', 1, ['<p><img src="x" /><br>a</p>', '<hr>', '<p>b</p>']],
    ['a > or a tag inside quoted values is no tag', `<p><a href="a>b" title='<p>'>x</a></p><p>y</p>`, 1, [`<p><a href="a>b" title='<p>'>x</a></p>`, '<p>y</p>']],
    ['text around and between the elements stays', 'a<p>b</p>c &lt; d', 1, ['a<p>b</p>', 'c &lt; d']],
    ['no elements at all', 'plain text', 1, ['plain text']],
  ])('%s', (_, html, size, expected) => {
    const pieces = htmlPieces(html, size);
    expect(pieces).toEqual(expected);
    expect(pieces!.join('')).toBe(html);
  });

  test.each([
    ['a tag closed that was never opened', '<p>a</p></div><p>b</p>'],
    ['a tag never closed', '<p>a<p>b</p>'],
    ['a comment', '<p>a</p><!-- x --><p>b</p>'],
    ['raw text', '<p>a</p><script>if (a<b) x()</script>'],
    ['a bare < in text', '<p>a < b</p>'],
    ['a tag cut short', '<p>a</p><p class="x'],
  ])('leaves whole what it cannot follow: %s', (_, html) => {
    expect(htmlPieces(html, 1)).toBeNull();
  });
});
