import type { Node as PMNode } from '@tiptap/pm/model';
import { Plugin } from '@tiptap/pm/state';
import { DecorationSet, type EditorView } from '@tiptap/pm/view';

/** The parts of the view's description of a drawn node that the quick update reads. */
interface NodeDesc {
  parent: NodeDesc | undefined;
  node: PMNode;
  children: NodeDesc[];
  /** Bit set: 1 a descendant changed, 2 its child list changed, 4 it must be drawn anew, 8 its text changed. */
  damage: number;
  outerDeco: readonly unknown[];
  innerDeco: unknown;
  dom: Node;
  contentDOM: HTMLElement | null;
  update(node: PMNode, outerDeco: readonly unknown[], innerDeco: unknown, view: EditorView, pos: number): boolean;
  updateChildren(view: EditorView, pos: number): void;
  posBeforeChild(child: NodeDesc): number;
}

const CHILD_LIST_CHANGED = 2;
const DRAW_ANEW = 4;
const NO_OUTER_DECORATIONS: readonly unknown[] = [];
const patched = new WeakSet<object>();
/** The view of each document description, and those being brought up to date right now. */
const viewOf = new WeakMap<NodeDesc, EditorView>();
const updating = new WeakSet<NodeDesc>();
const docViewOf = (view: EditorView) => (view as unknown as { docView: NodeDesc }).docView;

/** The one list of no decorations the view hands every block of an undecorated document (the empty set reads no node). */
const UNDECORATED: readonly unknown[] | undefined = (() => {
  const empty = DecorationSet.empty as unknown as { locals?: (node: unknown) => readonly unknown[] };
  return typeof empty.locals === 'function' ? empty.locals(null) : undefined;
})();

/** Reads only the description itself: its node, damage and decorations are fields of the one object. */
const drawnAsBefore = (desc: NodeDesc, node: PMNode) =>
  desc.node === node &&
  !desc.damage &&
  desc.innerDeco === DecorationSet.empty &&
  (desc.outerDeco === UNDECORATED || desc.outerDeco.length === 0);

/** The top-level block holding the cursor (its index and where it starts), as typing has it. */
function cursorBlock(view: EditorView): { index: number; start: number } | undefined {
  const { $head } = view.state.selection;
  return $head.depth > 0 ? { index: $head.index(0), start: $head.before(1) } : undefined;
}

/** Where the block at the index starts: read off the selection when it stands in that block. */
function offsetOf(content: PMNode['content'], index: number, view: EditorView): number {
  const cursor = view.state.doc.content === content ? cursorBlock(view) : undefined;
  if (cursor?.index === index) return cursor.start;
  let offset = 0;
  for (let i = 0; i < index; i++) offset += content.child(i).nodeSize;
  return offset;
}

/**
 * Brings the document's drawing up to date when exactly one top-level block changed and nothing is
 * decorated: updates that block alone. Answers false, having changed nothing, when the case is any other.
 */
function updateChangedBlockOnly(docDesc: NodeDesc, view: EditorView, pos: number): boolean {
  if (view.composing || docDesc.damage & CHILD_LIST_CHANGED || docDesc.innerDeco !== DecorationSet.empty) return false;
  const content = docDesc.node.content;
  const children = docDesc.children;
  const count = content.childCount;
  if (children.length !== count) return false;
  let changed = 0;
  while (changed < count && drawnAsBefore(children[changed], content.child(changed))) changed++;
  if (changed === count) return false;
  for (let i = count - 1; i > changed; i--) if (!drawnAsBefore(children[i], content.child(i))) return false;
  const desc = children[changed];
  const node = content.child(changed);
  // Node views of their own, decorated blocks and blocks to be drawn anew take the view's full way.
  if (Object.getPrototypeOf(desc) !== Object.getPrototypeOf(docDesc)) return false;
  if (desc.outerDeco.length || desc.damage & DRAW_ANEW || !node.sameMarkup(desc.node)) return false;
  const dom = desc.dom;
  // A description that refuses the node has changed nothing: the view's own way draws it.
  if (!desc.update(node, NO_OUTER_DECORATIONS, DecorationSet.empty, view, pos + offsetOf(content, changed, view))) return false;
  if (desc.dom !== dom) docDesc.contentDOM?.replaceChild(desc.dom, dom);
  return true;
}

/**
 * Whether the view's private description of the document has every part the quick update reads and
 * calls, as prosemirror-view 1.44.4 (the version the package pins) has them. A view without them keeps
 * its own way throughout.
 */
export function describesDocumentAsExpected(view: EditorView): boolean {
  const desc = (view as unknown as { docView?: Partial<NodeDesc> }).docView;
  if (!desc || typeof desc !== 'object' || !Array.isArray(UNDECORATED)) return false;
  const proto = Object.getPrototypeOf(desc) as Partial<NodeDesc> | null;
  return (
    desc.parent === undefined &&
    desc.node === view.state.doc &&
    Array.isArray(desc.children) &&
    typeof desc.damage === 'number' &&
    Array.isArray(desc.outerDeco) &&
    'innerDeco' in desc &&
    desc.dom === view.dom &&
    'contentDOM' in desc &&
    !!proto &&
    typeof proto.update === 'function' &&
    typeof proto.updateChildren === 'function' &&
    typeof proto.posBeforeChild === 'function'
  );
}

/**
 * After each change the view walks every top-level block to match its drawing to the document, about
 * a microsecond a block: several milliseconds a keystroke in a long document. Typing changes one block,
 * and the blocks around it are the very same nodes as before; then only that block is brought up to
 * date. Everything else (several blocks changed, decorations, composition, node views) goes the view's
 * own way.
 */
function patchDocumentUpdate(docDesc: NodeDesc): void {
  const proto = Object.getPrototypeOf(docDesc) as NodeDesc;
  if (patched.has(proto)) return;
  patched.add(proto);
  const updateChildren = proto.updateChildren;
  proto.updateChildren = function updateChildrenQuickly(this: NodeDesc, view: EditorView, pos: number) {
    if (this.parent !== undefined || docViewOf(view) !== this) {
      updateChildren.call(this, view, pos);
      return;
    }
    viewOf.set(this, view);
    updating.add(this);
    try {
      if (!updateChangedBlockOnly(this, view, pos)) updateChildren.call(this, view, pos);
    } finally {
      updating.delete(this);
    }
  };
  const posBeforeChild = proto.posBeforeChild;
  proto.posBeforeChild = function posBeforeChildQuickly(this: NodeDesc, child: NodeDesc) {
    return this.parent === undefined ? (placeOfCursorBlock(this, child) ?? posBeforeChild.call(this, child)) : posBeforeChild.call(this, child);
  };
}

/**
 * Where a top-level block starts, when it is the one holding the cursor: read off the selection instead
 * of adding up the sizes of every block before it, which the view does several times a keystroke. Only
 * while the drawing stands for the state's document, undecorated, so that its blocks are the document's.
 */
function placeOfCursorBlock(docDesc: NodeDesc, child: NodeDesc): number | undefined {
  const view = viewOf.get(docDesc);
  if (!view || updating.has(docDesc) || docViewOf(view) !== docDesc) return undefined;
  const { doc } = view.state;
  if (docDesc.node !== doc || docDesc.innerDeco !== DecorationSet.empty || docDesc.children.length !== doc.childCount) return undefined;
  const cursor = cursorBlock(view);
  return cursor && docDesc.children[cursor.index] === child ? cursor.start : undefined;
}

export function changedBlockUpdatePlugin(): Plugin {
  return new Plugin({
    view(view) {
      if (!describesDocumentAsExpected(view)) return {};
      patchDocumentUpdate(docViewOf(view));
      viewOf.set(docViewOf(view), view);
      return {};
    },
  });
}
