import type { Editor, JSONContent, SingleCommands } from '@tiptap/core';
import type { ImageAttributes, RemotePictures, WrapMode } from '../extensions';
import type { ChangeListener } from './changeFeed';

export type { ImageAttributes, WrapMode };
export type { ChangeListener, ChangeOrigin, DocumentChange } from './changeFeed';

/** A document tree: the editor's JSON form of a document. */
export type DocumentTree = JSONContent;

/** What a load changed in the content it was given, so that the window edits it at typing speed. */
export interface ContentAdjustments {
  /** Paragraphs too long to lay out at every key, each split into shorter ones. */
  splitParagraphs: number;
}

/**
 * Judges what every way a document grows would add, together with the document it joins (`document` gives
 * its tree when asked), before the editor reads any of it; a refusal is told to the user by the gate.
 */
export interface GrowthGate {
  /** The HTML the editor reads instead of what was pasted or dropped; null takes nothing. */
  html(html: string, document: () => DocumentTree): string | null;
  /** Whether the editor takes pasted plain text. */
  text(text: string, document: () => DocumentTree): boolean;
  /** Whether the editor takes these nodes: a picture put in or duplicated, a copy dragged inside the document. */
  content(added: DocumentTree[], document: () => DocumentTree): boolean;
}

export interface FoliraEditorOptions {
  initialContent?: DocumentTree | null;
  onSelectionUpdate?: () => void;
  onUpdate?: () => void;
  growthGate?: GrowthGate;
}

export interface SelectionRange {
  from: number;
  to: number;
  empty: boolean;
}

export interface ActiveTextStyle {
  fontFamily: string | null;
  fontSize: string | null;
}

export type TextAlignment = 'left' | 'center' | 'right' | 'justify';
export type ShadowChoice = 'off' | 'soft' | 'strong' | boolean;
export type FlipChoice = 'none' | 'horizontal' | 'vertical';

export interface SearchOptions {
  matchCase?: boolean;
  wholeWord?: boolean;
}

export interface OutlineEntry {
  level: number;
  text: string;
  pos: number;
}

export interface DuplicateEntry {
  text: string;
  count: number;
}

/** The image that was selected when an action began, followed through later edits. */
export interface PinnedImage {
  /** A copy of its attributes, or null once it is gone (deleted, or the document swapped). */
  attrs(): ImageAttributes | null;
  /** Changes its attributes in one undo step, keeping it selected if it is; false once it is gone. */
  update(change: Partial<ImageAttributes>): boolean;
  /** Stops following it. */
  release(): void;
}

/** The one object through which the interface reads and edits the document. */
export interface FoliraEditor {
  raw: Editor;
  commands: SingleCommands;
  getJSON(): DocumentTree;
  setContent(content: DocumentTree | string): void;
  setContentAtomic(content: DocumentTree | string): ContentAdjustments;
  /** The pictures of the open document that would be fetched from elsewhere, and the user's choice about them. */
  remotePictures: RemotePictures;
  /** `setContentAtomic` for HTML cut between its top-level elements, read a piece a task; settles once swapped. */
  setHtmlInSlices(pieces: readonly string[]): Promise<ContentAdjustments>;
  getHTML(): string;
  setHTML(html: string): void;
  getText(): string;
  isEmpty(): boolean;
  getSelection(): SelectionRange;
  focus(): void;
  /** Tells the listener of every change of the document, loads included; answers the unsubscribe function. */
  onChange(listener: ChangeListener): () => void;
  /**
   * Holds the document while another is on its way to replace it: it takes no input and no edit but a
   * replacement of the whole document, until the returned function is called.
   */
  holdEdits(): () => void;
  destroy(): void;
  toggleBold(): void;
  toggleItalic(): void;
  toggleUnderline(): void;
  toggleStrike(): void;
  toggleCode(): void;
  setParagraph(): void;
  toggleHeading(level: 1 | 2 | 3): void;
  setFontFamily(family: string): void;
  setFontSize(size: number): void;
  getActiveAttributes(): ActiveTextStyle;
  toggleBulletList(): void;
  toggleOrderedList(): void;
  toggleBlockquote(): void;
  setTextAlign(align: TextAlignment): void;
  toggleCodeBlock(): void;
  setHorizontalRule(): void;
  setHardBreak(): void;
  setPageBreak(): void;
  undo(): void;
  redo(): void;
  insertImage(src: string, alt?: string, wrap?: WrapMode): void;
  setImageWrap(wrap: WrapMode): void;
  isImageSelected(): boolean;
  getActiveImageAttrs(): ImageAttributes | null;
  setImageSize(width: number | null, height: number | null): void;
  setImageRotation(degrees: number): void;
  setImageBorder(width: number, color: string): void;
  setImageShadow(shadow: ShadowChoice): void;
  setImageBorderWidth(width: number): void;
  flipImage(flip: FlipChoice): void;
  setImageAlt(alt: string): void;
  replaceImage(src: string): void;
  setImageSrc(src: string): void;
  duplicateImage(): boolean;
  deleteImage(): boolean;
  setImageCrop(top: number, right: number, bottom: number, left: number): void;
  resetImageFormat(): void;
  /** Pins the selected image for an action that waits; null when no image is selected. */
  pinSelectedImage(): PinnedImage | null;
  /** Joins the image changes made until the returned function is called into one undo step. */
  groupImageChanges(): () => void;
  insertLink(href: string): void;
  unsetLink(): void;
  insertTable(rows: number, cols: number): void;
  findNext(query: string, options?: SearchOptions): boolean;
  replaceNext(query: string, replacement: string, options?: SearchOptions): boolean;
  replaceAll(query: string, replacement: string, options?: SearchOptions): number;
  countMatches(query: string, options?: SearchOptions): number;
  clearSearch(): void;
  getOutline(): OutlineEntry[];
  getDuplicateParagraphs(): DuplicateEntry[];
  scrollToText(text: string): boolean;
}
