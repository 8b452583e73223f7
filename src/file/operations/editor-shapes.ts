import type { DocNode } from '../conversions';

export type { EditorLike } from '../conversions';

/** Content handed to the editor: a document tree, or HTML read against the schema. */
export type EditorContent = DocNode | string;

/** What the editor changed in content it loaded, where it tells: paragraphs too long to edit, split. */
export type LoadAdjustments = { splitParagraphs: number } | void;

/** What loading needs of the editor handle: `setContentAtomic`, and `setHtmlInSlices` where it has it. */
export interface LoadableEditor {
  commands: { setContent(content: EditorContent, emitUpdate?: boolean): unknown };
  setContentAtomic(content: EditorContent): LoadAdjustments;
  /** Where the editor has it: `setContentAtomic` for HTML cut between its top-level elements, read a piece a task. */
  setHtmlInSlices?(pieces: readonly string[]): Promise<LoadAdjustments>;
}
