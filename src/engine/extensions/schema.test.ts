import { describe, expect, it } from 'vitest';
import { buildExtensions } from '.';
import { mountForTest, t } from '../testing/mountForTest';

describe('extension list', () => {
  it('holds the eighteen extensions in precedence order', () => {
    expect(buildExtensions().map((e) => e.name)).toEqual([
      'starterKit', 'underline', 'typography', 'textStyle', 'fontFamily', 'highlight', 'link', 'image',
      'placeholder', 'pageBreak', 'textAlign', 'table', 'tableRow', 'tableHeader', 'tableCell',
      'looseLists', 'htmlBlock', 'htmlInline',
    ]);
  });

  it('returns a new list on every call', () => {
    expect(buildExtensions()).not.toBe(buildExtensions());
  });
});

describe('placeholder', () => {
  it('marks the empty block at the cursor, and the whole empty document', () => {
    const editor = mountForTest();
    const first = editor.raw.view.dom.querySelector('p')!;
    expect([...first.classList].filter((name) => name.startsWith('is-'))).toEqual(['is-empty', 'is-editor-empty']);
    expect(first.dataset.placeholder).toBe('Start writing your document\u2026');
    editor.setContentAtomic('<p>text</p><p></p>');
    expect(editor.raw.view.dom.querySelectorAll('.is-empty, .is-editor-empty')).toHaveLength(0);
  });

  it('follows the cursor into an empty block deep in the document, and only that block', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('a')), t.p(), t.p(t.text('b')), t.p(), t.p(t.text('c'))) });
    const view = editor.raw.view;
    const marked = () => [...view.dom.querySelectorAll('.is-empty')].map((el) => [...view.dom.children].indexOf(el));
    // The paragraphs span 0-3, 3-5, 5-8, 8-10 and 10-13: 9 lies inside the second empty one.
    editor.raw.commands.setTextSelection(9);
    expect(marked()).toEqual([3]);
    expect(view.dom.querySelectorAll('.is-editor-empty')).toHaveLength(0);
    editor.raw.commands.setTextSelection(4);
    expect(marked()).toEqual([1]);
    editor.raw.commands.setTextSelection(2);
    expect(marked()).toEqual([]);
  });
});

describe('document tree', () => {
  it('gives the empty document exactly', () => {
    const editor = mountForTest();
    expect(JSON.stringify(editor.getJSON())).toBe(
      '{"type":"doc","content":[{"type":"paragraph","attrs":{"textAlign":null}}]}',
    );
  });

  it('orders node keys and attributes as declared', () => {
    const editor = mountForTest({ initialContent: t.doc(t.h(2, 'Title'), t.p(t.text('bold', 'bold'))) });
    const [heading, paragraph] = editor.getJSON().content!;
    expect(JSON.stringify(heading)).toBe(
      '{"type":"heading","attrs":{"textAlign":null,"level":2},"content":[{"type":"text","text":"Title"}]}',
    );
    expect(JSON.stringify(paragraph.content![0])).toBe('{"type":"text","marks":[{"type":"bold"}],"text":"bold"}');
  });

  it('declares every attribute of the other node types with its default', () => {
    const editor = mountForTest();
    editor.setContentAtomic(
      '<ol><li><p>x</p></li></ol><pre><code>c</code></pre><table><tr><th><p>h</p></th></tr><tr><td><p>d</p></td></tr></table>',
    );
    const [list, code, table] = editor.getJSON().content!;
    expect(list.attrs).toEqual({ start: 1, type: null, loose: false });
    expect(code.attrs).toEqual({ language: null });
    const [headerRow, row] = table.content!;
    expect(Object.keys(headerRow.content![0].attrs!)).toEqual(['colspan', 'rowspan', 'colwidth']);
    expect(row.content![0]).toMatchObject({ type: 'tableCell', attrs: { colspan: 1, rowspan: 1, colwidth: null } });
  });

  it('orders marks link, textStyle, bold, italic, strike, underline, highlight', () => {
    const editor = mountForTest();
    editor.setContentAtomic(
      '<p><mark><u><s><em><strong><span style="font-size: 12px"><a href="https://x.test">w</a></span></strong></em></s></u></mark></p>',
    );
    const marks = editor.getJSON().content![0].content![0].marks!;
    expect(marks.map((m) => m.type)).toEqual(['link', 'textStyle', 'bold', 'italic', 'strike', 'underline', 'highlight']);
    expect(marks[0].attrs).toEqual({ href: 'https://x.test', target: '_blank', rel: 'noopener noreferrer', class: null, title: null, bare: null });
    expect(marks[1].attrs).toEqual({ fontFamily: null, fontSize: '12px' });
  });

  it('lists all fifteen image attributes in order, defaults included', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.img())) });
    expect(Object.entries(editor.getJSON().content![0].content![0].attrs!)).toEqual([
      ['src', 'data:image/png;base64,AAAA'], ['alt', null], ['title', null], ['wrap', 'inline'],
      ['width', null], ['height', null], ['rotation', 0], ['borderWidth', 0], ['borderColor', 'transparent'],
      ['shadow', 'off'], ['flip', 'none'], ['cropTop', 0], ['cropRight', 0], ['cropBottom', 0], ['cropLeft', 0],
    ]);
  });

  it('drops attributes a type does not declare', () => {
    const editor = mountForTest();
    editor.setContentAtomic(t.doc({ type: 'paragraph', attrs: { textAlign: 'center', colour: 'red' }, content: [t.img({ extra: 1 })] }));
    const paragraph = editor.getJSON().content![0];
    expect(paragraph.attrs).toEqual({ textAlign: 'center' });
    expect(paragraph.content![0].attrs).not.toHaveProperty('extra');
  });

  it('hands out a new tree that shares nothing with the document', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.img())) });
    const first = editor.getJSON();
    first.content![0].attrs!.textAlign = 'right';
    first.content![0].content![0].attrs!.width = 5;
    expect(editor.getJSON().content![0].attrs!.textAlign).toBeNull();
    expect(editor.getJSON().content![0].content![0].attrs!.width).toBeNull();
  });
});

describe('HTML of text and marks', () => {
  it.each([
    ['<p style="text-align: center">x</p>', { type: 'paragraph', attrs: { textAlign: 'center' } }],
    ['<p style="text-align: start">x</p>', { type: 'paragraph', attrs: { textAlign: null } }],
    ['<h3>x</h3>', { type: 'heading', attrs: { textAlign: null, level: 3 } }],
    ['<ol start="4" type="a"><li><p>x</p></li></ol>', { type: 'orderedList', attrs: { start: 4, type: 'a', loose: false } }],
    ['<ul data-loose><li><p>x</p></li></ul>', { type: 'bulletList', attrs: { loose: true } }],
    ['<p><a href="https://e.org" title="Home">x</a></p>', { content: [{ marks: [{ type: 'link', attrs: { href: 'https://e.org', title: 'Home' } }] }] }],
  ])('reads %s', (html, expected) => {
    const editor = mountForTest();
    editor.setContentAtomic(html);
    expect(editor.getJSON().content![0]).toMatchObject(expected);
  });

  it.each([
    ['<p><b style="font-weight: normal">x</b></p>', []],
    ['<p><span style="font-weight: 600">x</span></p>', ['bold']],
    ['<p><i>x</i></p>', ['italic']],
    ['<p><del>x</del></p>', ['strike']],
    ['<p><span style="text-decoration: underline">x</span></p>', ['underline']],
    ['<p><a href="javascript:alert(1)">x</a></p>', []],
    ['<p><a href="mailto:a@b.c">x</a></p>', ['link']],
    ['<h5>x</h5>', []],
  ])('reads the marks of %s', (html, marks) => {
    const editor = mountForTest();
    editor.setContentAtomic(html);
    const text = editor.getJSON().content![0].content![0];
    expect(text.text).toBe('x');
    expect((text.marks ?? []).map((m) => m.type).filter((m) => m !== 'textStyle')).toEqual(marks);
  });

  it('shows HTML kept from a Markdown file as its source, never as markup, and reads it back from its own HTML', () => {
    const hostile = '<img src="x" onerror="window.__ran = true">';
    const kept = t.doc(
      { type: 'htmlBlock', attrs: { html: `<div>\n${hostile}\n</div>` } },
      t.p(t.text('a'), { type: 'htmlInline', attrs: { html: '<script>window.__ran = true</script>' } }, t.text('b')),
    );
    const editor = mountForTest({ initialContent: kept });
    const page = editor.raw.view.dom;
    const [block, inline] = ['[data-html-block]', '[data-html-inline]'].map((selector) => page.querySelector(selector)!);
    expect(page.querySelectorAll('img, script')).toHaveLength(0);
    expect([block.childElementCount, inline.childElementCount]).toEqual([0, 0]);
    expect(block.textContent).toBe(`<div>\n${hostile}\n</div>`);
    expect(inline.textContent).toBe('<script>window.__ran = true</script>');
    expect((window as unknown as { __ran?: boolean }).__ran).toBeUndefined();
    const copied = editor.getHTML();
    editor.setContentAtomic('<p>other</p>');
    editor.setContentAtomic(copied);
    expect(editor.getJSON()).toEqual(mountForTest({ initialContent: kept }).getJSON());
  });

  it('takes HTML source pasted from a web page as text only, whatever markup the marked element holds', () => {
    const editor = mountForTest();
    const pasted =
      '<meta charset="utf-8"><div data-html-block class="folira-html-source"><b>Bold</b> &lt;script&gt;x()&lt;/script&gt;' +
      '<img src="x" onerror="window.__ran = true"><script>window.__ran = true</script></div>' +
      '<p>after <span data-html-inline><i>&lt;kbd&gt;</i><img src="y" onerror="window.__ran = true"></span></p>';
    // The test page has no clipboard events: a plain event stands in for the one the view reads nothing from.
    expect(editor.raw.view.pasteHTML(pasted, new Event('paste') as ClipboardEvent)).toBe(true);
    const [block, paragraph] = editor.getJSON().content!;
    expect(block).toEqual({ type: 'htmlBlock', attrs: { html: 'Bold <script>x()</script>window.__ran = true' } });
    expect(paragraph.content).toEqual([t.text('after '), { type: 'htmlInline', attrs: { html: '<kbd>' } }]);
    const page = editor.raw.view.dom;
    // The view's own separator after an inline node at a line's end is the one picture element.
    expect(page.querySelectorAll('img:not(.ProseMirror-separator), script, b, i')).toHaveLength(0);
    expect([...page.querySelectorAll('[data-html-block], [data-html-inline]')].map((element) => element.childElementCount)).toEqual([0, 0]);
    expect((window as unknown as { __ran?: boolean }).__ran).toBeUndefined();
  });

  it('copies HTML source into the plain text of the clipboard as the page shows it', () => {
    const editor = mountForTest({
      initialContent: t.doc({ type: 'htmlBlock', attrs: { html: '<div align="center">\n</div>' } }, t.p(t.text('a'), { type: 'htmlInline', attrs: { html: '<br>' } }, t.text('b'))),
    });
    editor.raw.commands.selectAll();
    const { view } = editor.raw;
    expect(view.serializeForClipboard(view.state.selection.content()).text).toBe('<div align="center">\n</div>\n\na<br>b');
  });

  it('reads font family, font size and highlight colour from inline styles', () => {
    const editor = mountForTest();
    editor.setContentAtomic('<p><span style="font-family: Georgia; font-size: 18px">a</span><mark data-color="yellow">b</mark></p>');
    const [a, b] = editor.getJSON().content![0].content!;
    expect(a.marks).toEqual([{ type: 'textStyle', attrs: { fontFamily: 'Georgia', fontSize: '18px' } }]);
    expect(b.marks).toEqual([{ type: 'highlight', attrs: { color: 'yellow' } }]);
  });

  it('draws marks, alignment and tables with their classes', () => {
    const editor = mountForTest();
    editor.setContentAtomic(t.doc(
      { type: 'paragraph', attrs: { textAlign: 'right' }, content: [
        { type: 'text', marks: [{ type: 'textStyle', attrs: { fontFamily: 'Georgia', fontSize: '14px' } }], text: 'a' },
        { type: 'text', marks: [{ type: 'highlight', attrs: { color: '#ff0' } }], text: 'b' },
        { type: 'text', marks: [{ type: 'link', attrs: { href: 'javascript:alert(1)' } }], text: 'c' },
      ] },
      { type: 'table', content: [{ type: 'tableRow', content: [{ type: 'tableCell', content: [t.p()] }] }] },
    ));
    // jsdom re-serialises style attributes, so compare elements rather than markup.
    const page = document.createElement('div');
    page.innerHTML = editor.getHTML();
    expect(page.querySelector('p')!.style.textAlign).toBe('right');
    const span = page.querySelector('span')!;
    expect([span.style.fontFamily, span.style.fontSize]).toEqual(['Georgia', '14px']);
    const mark = page.querySelector('mark')!;
    expect([mark.className, mark.dataset.color, mark.style.color]).toEqual(['folira-highlight', '#ff0', 'inherit']);
    const link = page.querySelector('a')!;
    expect([link.getAttribute('href'), link.target, link.rel]).toEqual(['', '_blank', 'noopener noreferrer']);
    const table = page.querySelector('table')!;
    expect(table.className).toBe('folira-table');
    expect(table.querySelectorAll('colgroup > col')).toHaveLength(1);
  });
});
