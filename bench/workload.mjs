// The editor benchmark's document and measurements. Both functions are self-contained
// (no imports, no outer names) so run.mjs can ship them into the browser view as source text.

/** A document tree of about `words` words: headings, paragraphs, lists, tables and `images` inline images. */
export function buildBenchDocument(words = 100000, images = 20) {
  const vocabulary = ['the', 'page', 'editor', 'writes', 'quickly', 'and', 'a', 'document', 'holds', 'text',
    'images', 'tables', 'lists', 'with', 'careful', 'formatting', 'for', 'every', 'reader', 'today'];
  let seed = 7;
  const nextWord = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return vocabulary[seed % vocabulary.length];
  };
  const sentence = (n) => Array.from({ length: n }, nextWord).join(' ');
  const text = (value) => ({ type: 'text', text: value });
  const paragraph = (...content) => ({ type: 'paragraph', content });
  const cell = (type, value) => ({ type, content: [paragraph(text(value))] });
  // A 1x1 PNG, the size of the image data does not matter to the editor's work.
  const pixel = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';

  const blocks = [];
  let count = 0;
  let section = 0;
  let imagesPlaced = 0;
  while (count < words) {
    section += 1;
    blocks.push({ type: 'heading', attrs: { level: (section % 3) + 1 }, content: [text(`Section ${section}`)] });
    count += 2;
    for (let i = 0; i < 8 && count < words; i += 1) {
      const body = sentence(60);
      const withImage = imagesPlaced < images && section % 4 === 0 && i === 0;
      const content = [text(body.slice(0, 80)), { type: 'text', marks: [{ type: 'bold' }], text: ' important ' }, text(body.slice(80))];
      if (withImage) {
        content.splice(1, 0, { type: 'image', attrs: { src: pixel, alt: `Figure ${imagesPlaced + 1}`, wrap: 'left', width: 120 } });
        imagesPlaced += 1;
      }
      blocks.push(paragraph(...content));
      count += 61;
    }
    if (section % 3 === 0) {
      blocks.push({
        type: 'bulletList',
        content: Array.from({ length: 5 }, () => ({ type: 'listItem', content: [paragraph(text(sentence(8)))] })),
      });
      count += 40;
    }
    if (section % 5 === 0) {
      const row = (type) => ({ type: 'tableRow', content: Array.from({ length: 3 }, () => cell(type, sentence(3))) });
      blocks.push({ type: 'table', content: [row('tableHeader'), row('tableCell'), row('tableCell'), row('tableCell')] });
      count += 36;
    }
  }
  return { type: 'doc', content: blocks };
}

/** Times the editor's work on the document; `settle` forces the page to lay out (a no-op without layout). */
export function measureEditor(editor, doc, settle) {
  const time = (work) => {
    const start = performance.now();
    const result = work();
    settle();
    return { ms: Math.round((performance.now() - start) * 10) / 10, result };
  };
  const load = time(() => editor.setContentAtomic(doc));
  const json = time(() => editor.getJSON());
  const count = time(() => editor.countMatches('the'));
  const replace = time(() => editor.replaceAll('the', 'thy'));
  const words = editor.getText().split(/\s+/).filter(Boolean).length;
  const view = editor.raw.view;
  view.dispatch(view.state.tr.setSelection(view.state.selection.constructor.atEnd(view.state.doc)));
  settle();
  const typed = time(() => view.dispatch(view.state.tr.insertText('x')));
  return {
    words,
    'load (setContentAtomic) ms': load.ms,
    'getJSON ms': json.ms,
    'countMatches("the") ms': count.ms,
    matches: count.result,
    'replaceAll("the", "thy") ms': replace.ms,
    replaced: replace.result,
    'one typed character at the end ms': typed.ms,
  };
}
