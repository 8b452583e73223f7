import { Editor, Extension } from '@tiptap/core';
import { buildExtensions, remotePicturesOf } from '../extensions';
import type { FoliraEditor, FoliraEditorOptions } from './types';
import { focusedChain, handFocus } from './focus';
import { documentTree } from './documentTree';
import { documentHTML } from './documentHtml';
import { setContentAtomic, setHtmlInSlices } from './setContentAtomic';
import { setDocumentContent } from './setDocumentContent';
import { skipScrollProbing } from './scrollProbing';
import { documentText, isDocumentEmpty } from './documentText';
import { activeTextStyle } from './activeTextStyle';
import { setFontFamily, setFontSize } from './textStyleCommands';
import { insertLink, unsetLink } from './linkCommands';
import { imageMembers } from './images/imageMembers';
import { searchMembers } from './search/searchMembers';
import { findMatches, selectionOfMatch } from './search/findMatches';
import { documentOutline, duplicateParagraphs } from './outline';
import { createChangeFeed } from './changeFeed';
import { caretInSightPlugin } from './caretInSight';
import { changedBlockUpdatePlugin } from './changedBlockUpdate';
import { growthGatePlugin } from './growthGate';
import { longDocumentPlugin } from './longDocument';
import { createEditHold } from './editHold';

/** Creates the editor inside hostEl and returns its handle; call destroy() when done. */
export function mountEditor(hostEl: HTMLElement, opts: FoliraEditorOptions = {}): FoliraEditor {
  const changes = createChangeFeed();
  const edits = createEditHold();
  // The view hands its element over before its first update: the probing it skips would measure the whole page.
  const place = (dom: HTMLElement) => {
    skipScrollProbing(dom);
    hostEl.appendChild(dom);
  };
  const editor = new Editor({
    // The library passes the element on to the view, which also takes a function that places its element.
    element: place as unknown as HTMLElement,
    extensions: [
      ...buildExtensions(),
      Extension.create({ name: 'changeFeed', addProseMirrorPlugins: () => [changes.plugin] }),
      Extension.create({ name: 'caretInSight', addProseMirrorPlugins: () => [caretInSightPlugin()] }),
      Extension.create({ name: 'changedBlockUpdate', addProseMirrorPlugins: () => [changedBlockUpdatePlugin()] }),
      Extension.create({ name: 'editHold', addProseMirrorPlugins: () => [edits.plugin] }),
      Extension.create({ name: 'longDocument', addProseMirrorPlugins: () => [longDocumentPlugin()] }),
      ...(opts.growthGate ? [Extension.create({ name: 'growthGate', addProseMirrorPlugins: () => [growthGatePlugin(opts.growthGate!)] })] : []),
    ],
    content: opts.initialContent ?? null,
    editable: true,
    autofocus: false,
    onUpdate: () => opts.onUpdate?.(),
    onSelectionUpdate: () => opts.onSelectionUpdate?.(),
  });
  const chain = () => focusedChain(editor);
  const images = imageMembers(editor, opts.growthGate);
  const search = searchMembers(editor);

  return {
    raw: editor,
    // The library's command object binds the state of the moment it is read, so read it afresh each time.
    get commands() {
      return editor.commands;
    },
    getJSON: () => documentTree(editor.state.doc),
    setContent: (content) => setDocumentContent(editor, content),
    setContentAtomic: (content) => setContentAtomic(editor, content),
    remotePictures: remotePicturesOf(editor),
    getHTML: () => documentHTML(editor),
    setHtmlInSlices: (pieces) => setHtmlInSlices(editor, pieces),
    setHTML: (html) => setDocumentContent(editor, html),
    getText: () => documentText(editor.state.doc),
    isEmpty: () => isDocumentEmpty(editor.state.doc),
    getSelection: () => {
      const { from, to } = editor.state.selection;
      return { from, to, empty: from === to };
    },
    focus: () => handFocus(editor),
    onChange: (listener) => changes.subscribe(listener),
    holdEdits: () => edits.hold(editor.view),
    destroy: () => editor.destroy(),
    toggleBold: () => void chain().toggleBold().run(),
    toggleItalic: () => void chain().toggleItalic().run(),
    toggleUnderline: () => void chain().toggleUnderline().run(),
    toggleStrike: () => void chain().toggleStrike().run(),
    toggleCode: () => void chain().toggleCode().run(),
    setParagraph: () => void chain().setParagraph().run(),
    toggleHeading: (level) => void chain().toggleHeading({ level }).run(),
    setFontFamily: (family) => setFontFamily(editor, family),
    setFontSize: (size) => setFontSize(editor, size),
    getActiveAttributes: () => activeTextStyle(editor.state),
    toggleBulletList: () => void chain().toggleBulletList().run(),
    toggleOrderedList: () => void chain().toggleOrderedList().run(),
    toggleBlockquote: () => void chain().toggleBlockquote().run(),
    setTextAlign: (align) => void chain().setTextAlign(align).run(),
    toggleCodeBlock: () => void chain().toggleCodeBlock().run(),
    setHorizontalRule: () => void chain().setHorizontalRule().run(),
    setHardBreak: () => void chain().setHardBreak().run(),
    setPageBreak: () => void chain().setPageBreak().run(),
    undo: () => void chain().undo().run(),
    redo: () => void chain().redo().run(),
    ...images,
    insertLink: (href) => insertLink(editor, href),
    unsetLink: () => unsetLink(editor),
    insertTable: (rows, cols) => void chain().insertTable({ rows, cols, withHeaderRow: true }).run(),
    ...search,
    getOutline: () => documentOutline(editor.state.doc),
    getDuplicateParagraphs: () => duplicateParagraphs(editor.state.doc),
    scrollToText: (text) => {
      // The first occurrence within one text run, or within the source of one piece of kept HTML.
      const [range] = findMatches(editor.state.doc, text, { matchCase: true });
      if (!range) return false;
      editor.view.dispatch(editor.state.tr.setSelection(selectionOfMatch(editor.state.doc, range)));
      handFocus(editor);
      return true;
    },
  };
}
