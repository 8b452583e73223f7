import { afterEach, describe, expect, it, vi } from 'vitest';
import { mountForTest, t } from '../testing/mountForTest';
import { describeDoc, select } from '../testing/describeDoc';
import type { FoliraEditor } from '.';

const type = (editor: FoliraEditor, text: string) => editor.raw.view.dispatch(editor.raw.state.tr.insertText(text));

afterEach(() => vi.restoreAllMocks());

describe('getText and isEmpty', () => {
  it.each<[string, ReturnType<typeof t.doc>, string]>([
    ['the empty document', t.doc(t.p()), ''],
    ['a list between paragraphs', t.doc(t.p(t.text('a')), { type: 'bulletList', content: [{ type: 'listItem', content: [t.p(t.text('b'))] }] }, t.p(t.text('c'))), 'a\n\n\n\n\n\nb\n\nc'],
    ['a hard break', t.doc(t.p(t.text('x'), { type: 'hardBreak' }, t.text('y'))), 'x\ny'],
    ['an image and a page break', t.doc(t.p(t.text('x'), t.img()), { type: 'pageBreak' }, t.p(t.text('y'))), 'x\n\n\n\ny'],
  ])('gives the text of %s', (_name, content, text) => {
    expect(mountForTest({ initialContent: content }).getText()).toBe(text);
  });

  it.each<[string, ReturnType<typeof t.doc>, boolean]>([
    ['three empty paragraphs', t.doc(t.p(), t.p(), t.p()), true],
    ['an empty heading and an empty table', t.doc(t.h(1, 'x'), { type: 'table', content: [{ type: 'tableRow', content: [{ type: 'tableCell', content: [t.p()] }] }] }), false],
    ['only a page break', t.doc({ type: 'pageBreak' }), false],
    ['only an image', t.doc(t.p(t.img())), false],
    ['an empty list', t.doc({ type: 'bulletList', content: [{ type: 'listItem', content: [t.p()] }] }), true],
  ])('isEmpty of %s', (_name, content, empty) => {
    expect(mountForTest({ initialContent: content }).isEmpty()).toBe(empty);
  });
});

describe('setContent', () => {
  it('replaces silently, and one undo brings the typed text back with an update', () => {
    const onUpdate = vi.fn();
    const editor = mountForTest({ onUpdate });
    type(editor, 'typed');
    expect(onUpdate).toHaveBeenCalledTimes(1);
    editor.setContent(t.doc(t.p()));
    expect(onUpdate).toHaveBeenCalledTimes(1);
    expect(editor.getText()).toBe('');
    editor.undo();
    expect(editor.getText()).toBe('typed');
    expect(onUpdate).toHaveBeenCalledTimes(2);
  });

  it('reads text as HTML and an unreadable tree as the empty document', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const editor = mountForTest();
    editor.setHTML('<h2>Hi</h2>');
    expect(describeDoc(editor)[0]).toBe('h2:Hi|');
    editor.setContent({ type: 'doc', content: [{ type: 'foo' }] });
    expect(editor.getJSON()).toEqual(t.doc({ type: 'paragraph', attrs: { textAlign: null } }));
  });
});

describe('getJSON', () => {
  it('gives what a JSON round trip of the document gives, sharing nothing with the editor', () => {
    const editor = mountForTest();
    editor.setContentAtomic('<table><tr><td colwidth="120"><p>cell</p></td></tr></table><p><strong>bold</strong> <img src="data:image/png;base64,AAAA"></p>');
    const tree = editor.getJSON();
    expect(tree).toEqual(JSON.parse(JSON.stringify(editor.raw.state.doc.toJSON())));
    const cell = tree.content![0].content![0].content![0];
    (cell.attrs!.colwidth as number[]).push(1);
    tree.content![1].content![0].marks![0].type = 'italic';
    expect(editor.getJSON()).toEqual(JSON.parse(JSON.stringify(editor.raw.state.doc.toJSON())));
    expect(editor.getJSON()).not.toEqual(tree);
  });
});

describe('setContentAtomic', () => {
  it('leaves the editable element where it was in the page, with the keyboard focus it had', () => {
    const editor = mountForTest();
    const dom = editor.raw.view.dom;
    const host = dom.parentElement!;
    const after = host.appendChild(document.createElement('span'));
    editor.raw.view.focus();
    editor.setContentAtomic(t.doc(t.p(t.text('one')), t.p(t.text('two'))));
    expect(editor.raw.view.dom).toBe(dom);
    expect(dom.parentElement).toBe(host);
    expect(dom.nextSibling).toBe(after);
    expect(document.activeElement).toBe(dom);
    expect(dom.textContent).toBe('onetwo');
    (document.activeElement as HTMLElement).blur();
    editor.setContentAtomic(t.doc(t.p(t.text('three'))));
    expect(document.activeElement).not.toBe(dom);
  });

  it('swaps the document without an update, a selection report or history', () => {
    const onUpdate = vi.fn();
    const onSelectionUpdate = vi.fn();
    const editor = mountForTest({ onUpdate, onSelectionUpdate });
    type(editor, 'old');
    onUpdate.mockClear();
    onSelectionUpdate.mockClear();
    editor.setContentAtomic(t.doc(t.p(t.text('new'))));
    expect(editor.getText()).toBe('new');
    expect(editor.getSelection()).toEqual({ from: 1, to: 1, empty: true });
    editor.undo();
    expect(editor.getText()).toBe('new');
    expect(editor.raw.can().undo()).toBe(false);
    expect(onUpdate).not.toHaveBeenCalled();
    expect(onSelectionUpdate).not.toHaveBeenCalled();
  });

  it.each<[string, unknown, string]>([
    ['an unknown node type', t.doc({ type: 'foo' }), 'Unknown node type: foo'],
    ['an unknown mark type', t.doc(t.p(t.text('x', 'glow'))), 'There is no mark type glow in this schema'],
    ['an empty text node', t.doc(t.p({ type: 'text', text: '' })), 'Empty text nodes are not allowed'],
    ['a text node without text', t.doc(t.p({ type: 'text' })), 'Invalid text node in JSON'],
    ['content that is not an array', { type: 'doc', content: 'x' }, 'Invalid input for Fragment.fromJSON'],
    ['marks that are not an array', t.doc(t.p({ type: 'text', text: 'x', marks: 'bold' } as never)), 'Invalid mark data for Node.fromJSON'],
  ])('refuses %s, logs it and keeps the document', (_name, tree, message) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('kept'))) });
    expect(() => editor.setContentAtomic(tree as never)).toThrow(message);
    expect(log).toHaveBeenCalledWith('[QIRO Folira] setContentAtomic parse failed:', expect.objectContaining({ message: expect.stringContaining(message) }));
    expect(editor.getText()).toBe('kept');
  });

  it('keeps the document it had, editable, when the view cannot draw the new one', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('kept'))) });
    // One mark inside the next, 100,000 deep: more than drawing can nest.
    const piled = t.doc(t.p({ type: 'text', text: 'x', marks: Array.from({ length: 100000 }, () => ({ type: 'bold' })) }));
    expect(() => editor.setContentAtomic(piled)).toThrow(RangeError);
    expect([editor.getText(), editor.raw.view.dom.textContent]).toEqual(['kept', 'kept']);
    editor.raw.commands.insertContentAt(5, ' and typed');
    expect(editor.raw.view.dom.textContent).toBe('kept and typed');
  });

  it('reads the empty text as one empty paragraph and runs no script of HTML', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('x'))) });
    editor.setContentAtomic('');
    expect(editor.getJSON()).toEqual(t.doc({ type: 'paragraph', attrs: { textAlign: null } }));
    (window as unknown as { hacked?: boolean }).hacked = false;
    editor.setContentAtomic('<p>a</p><script>window.hacked = true</script><img src="x" onerror="window.hacked = true">');
    expect((window as unknown as { hacked?: boolean }).hacked).toBe(false);
  });

  it('shows an image that the doc holds directly', () => {
    const editor = mountForTest();
    editor.setContentAtomic(t.doc(t.img()));
    expect(editor.raw.view.dom.querySelector('img[data-wrap]')).not.toBeNull();
  });
});

describe('editing members', () => {
  it('reports one update per edit', () => {
    const onUpdate = vi.fn();
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('word'))), onUpdate });
    select(editor, 1, 5);
    editor.toggleBold();
    editor.toggleHeading(2);
    editor.setTextAlign('center');
    expect(onUpdate).toHaveBeenCalledTimes(3);
    expect(editor.getJSON().content![0]).toEqual({
      type: 'heading', attrs: { textAlign: 'center', level: 2 }, content: [t.text('word', 'bold')],
    });
  });

  it('keeps the font size when the family changes, and clears a bare textStyle', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('one two'))) });
    select(editor, 1, 4);
    editor.setFontSize(18);
    editor.setFontFamily('Times New Roman');
    expect(editor.getJSON().content![0].content![0].marks).toEqual([
      { type: 'textStyle', attrs: { fontFamily: 'Times New Roman', fontSize: '18px' } },
    ]);
    expect(editor.getActiveAttributes()).toEqual({ fontFamily: 'Times New Roman', fontSize: '18px' });
    select(editor, 2);
    expect(editor.getActiveAttributes()).toEqual({ fontFamily: 'Times New Roman', fontSize: '18px' });
    select(editor, 6);
    expect(editor.getActiveAttributes()).toEqual({ fontFamily: null, fontSize: null });
    select(editor, 1, 4);
    editor.setFontFamily('');
    expect(editor.getJSON().content![0].content![0].marks).toEqual([{ type: 'textStyle', attrs: { fontFamily: null, fontSize: '18px' } }]);
  });

  it('draws the font size on the span', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('word'))) });
    select(editor, 1, 5);
    editor.setFontSize(18);
    expect((editor.raw.view.dom.querySelector('span') as HTMLElement).style.fontSize).toBe('18px');
  });

  it('inserts a table with a header row and the cursor in the first cell', () => {
    const editor = mountForTest();
    editor.insertTable(3, 3);
    const table = editor.getJSON().content!.find((n) => n.type === 'table')!;
    expect(table.content!.map((row) => row.content!.map((cell) => cell.type![5]))).toEqual([
      ['H', 'H', 'H'], ['C', 'C', 'C'], ['C', 'C', 'C'],
    ]);
    expect(editor.raw.state.selection.$from.parent.type.name).toBe('paragraph');
    expect(editor.raw.state.selection.$from.node(-1).type.name).toBe('tableHeader');
    expect(editor.raw.state.selection.from).toBeLessThan(6);
  });

  it('inserts a horizontal rule and a paragraph after it at the end', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('a'))) });
    select(editor, 2);
    editor.setHorizontalRule();
    expect(describeDoc(editor)).toEqual(['p:a', 'horizontalRule', 'p:|']);
  });
});

describe('links', () => {
  const linkOf = (editor: FoliraEditor, index: number) =>
    editor.getJSON().content![0].content![index].marks?.find((m) => m.type === 'link')?.attrs?.href;

  it('links a selected word', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('go here now'))) });
    select(editor, 4, 8);
    editor.insertLink('https://example.com');
    expect(linkOf(editor, 1)).toBe('https://example.com');
    expect(editor.getJSON().content![0].content![1].text).toBe('here');
  });

  it('replaces the whole link around the cursor, and unsetLink removes it', () => {
    const editor = mountForTest();
    editor.setContentAtomic('<p>go <a href="https://old.test">here</a> now</p>');
    select(editor, 6);
    editor.insertLink('https://new.test');
    expect(linkOf(editor, 1)).toBe('https://new.test');
    expect(editor.getJSON().content![0].content![1].text).toBe('here');
    select(editor, 6);
    editor.unsetLink();
    expect(editor.getJSON().content![0].content).toEqual([t.text('go here now')]);
  });

  it.each(['javascript:alert(1)', 'data:text/html,x', 'vbscript:x'])('refuses %s and changes nothing', (href) => {
    const onUpdate = vi.fn();
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('word'))), onUpdate });
    select(editor, 1, 5);
    editor.insertLink(href);
    expect(editor.getJSON().content![0].content).toEqual([t.text('word')]);
    expect(onUpdate).not.toHaveBeenCalled();
  });
});

describe('setContentAtomic with a tree whose top is not a doc', () => {
  it.each<[string, unknown, string[]]>([
    ['a paragraph', t.p(t.text('x')), ['p:|x']],
    ['a text node', t.text('x'), ['p:|x']],
  ])('puts %s inside a doc so blocks can be added', (_name, tree, expected) => {
    const editor = mountForTest();
    editor.setContentAtomic(tree as never);
    expect(describeDoc(editor)).toEqual(expected);
    editor.setPageBreak();
    expect(describeDoc(editor)).toEqual(['p:', 'pageBreak', 'p:|', 'p:x']);
  });
});

describe('commands', () => {
  it('acts on the current document, also after edits', () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('one'))) });
    type(editor, 'two ');
    editor.commands.setContent('<p>three</p>', false);
    expect(editor.getText()).toBe('three');
  });
});

describe('onChange', () => {
  it('tells each change with its origin: edits, silent replacements, swaps and undo', () => {
    const editor = mountForTest();
    const seen: string[] = [];
    const stop = editor.onChange((change) => seen.push(`${change.origin}:${editor.getText()}`));
    type(editor, 'a');
    select(editor, 1);
    editor.setContent(t.doc(t.p()));
    editor.undo();
    editor.setContentAtomic(t.doc(t.p(t.text('loaded'))));
    editor.setContentAtomic('<p>html</p>');
    type(editor, 'b');
    expect(seen).toEqual(['edit:a', 'silent:', 'edit:a', 'swap:loaded', 'swap:html', 'edit:bhtml']);
    stop();
    type(editor, 'c');
    expect(seen).toHaveLength(6);
  });

  it('is quiet when a swap fails', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const editor = mountForTest();
    const listener = vi.fn();
    editor.onChange(listener);
    expect(() => editor.setContentAtomic(t.doc({ type: 'foo' }))).toThrow();
    expect(listener).not.toHaveBeenCalled();
  });
});
