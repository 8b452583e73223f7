import type { DocNode } from '../conversions';

export type { EditorLike } from '../conversions';

/** Content handed to the editor: a document tree, or HTML read against the schema. */
export type EditorContent = DocNode | string;

/** What loading needs of the editor handle; only `setContentAtomic` is called. */
export interface LoadableEditor {
  commands: { setContent(content: EditorContent, emitUpdate?: boolean): unknown };
  setContentAtomic(content: EditorContent): void;
}
