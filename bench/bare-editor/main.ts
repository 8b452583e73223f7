// The benchmarks' floor for the editing library: the plain page's text made editable by TipTap with
// its stock extensions for the same kinds of blocks, and nothing of the application around it. Loaded
// by a script tag at the end of a plain page (bench/large-documents.mjs).
import { Editor } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import Image from '@tiptap/extension-image';
import Underline from '@tiptap/extension-underline';
import Table from '@tiptap/extension-table';
import TableRow from '@tiptap/extension-table-row';
import TableHeader from '@tiptap/extension-table-header';
import TableCell from '@tiptap/extension-table-cell';

const page = document.querySelector<HTMLElement>('[contenteditable]');
if (!page?.parentElement) throw new Error('the plain page holds no editable element');
const attributes = [...page.attributes].filter((attribute) => attribute.name !== 'contenteditable');
const editor = new Editor({
  element: page.parentElement,
  extensions: [StarterKit, Image.configure({ inline: true }), Underline, Table, TableRow, TableHeader, TableCell],
  content: page.innerHTML,
});
// The editor's element takes the plain element's place and classes, so that the same rules lay it out.
for (const { name, value } of attributes) editor.view.dom.setAttribute(name, value);
page.replaceWith(editor.view.dom);
Object.assign(window, { __bareEditor: editor });
