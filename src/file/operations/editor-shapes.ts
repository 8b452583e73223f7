import type { DocNode } from '../conversions';

export type { EditorLike } from '../conversions';

/** Content handed to the editor: a document tree, or HTML read against the schema. */
export type EditorContent = DocNode | string;

/** What loading needs of the editor handle: `setContentAtomic`, and `setHtmlInSlices` where it has it. */
export interface LoadableEditor {
  commands: { setContent(content: EditorContent, emitUpdate?: boolean): unknown };
  setContentAtomic(content: EditorContent): void;
  /** Where the editor has it: `setContentAtomic` for HTML cut between its top-level elements, read a piece a task. */
  setHtmlInSlices?(pieces: readonly string[]): Promise<void>;
}
