import type { Node as PMNode } from '@tiptap/pm/model';
import type { FoliraEditor } from '../../engine';
import { countChars, countWords } from '../conversions/text-counters';

/** The status bar's figures: what countWords and countChars give for the editor's plain text. */
export interface DocumentCounts {
  words: number;
  chars: number;
}

/** The figures with no document. */
export const NO_COUNTS: DocumentCounts = Object.freeze({ words: 0, chars: 0 });

interface NodeCounts extends DocumentCounts {
  /** Inline content outside a textblock (or blocks inside one): the plain text then joins across blocks. */
  loose: boolean;
}

// Nodes never change, and an edit shares every node it did not touch with the previous document,
// so after a keystroke only the blocks on the path to the change are counted again.
const cache = new WeakMap<PMNode, NodeCounts>();

/**
 * The plain text of a textblock as the editor's getText writes it: a line feed per hard break, and the
 * text each other leaf stands for (text runs and HTML source).
 */
function textblockText(node: PMNode): string {
  let text = '';
  for (let i = 0; i < node.childCount; i++) {
    const child = node.child(i);
    if (child.type.name === 'hardBreak') text += '\n';
    else if (child.isLeaf) text += child.textContent;
  }
  return text;
}

function countNode(node: PMNode): NodeCounts {
  const known = cache.get(node);
  if (known) return known;
  let counts: NodeCounts;
  if (node.isTextblock) {
    const text = textblockText(node);
    let loose = false;
    node.forEach((child) => (loose ||= child.isBlock));
    counts = { words: countWords(text), chars: countChars(text), loose };
  } else if (node.isLeaf) {
    // A block of HTML source counts as the text it shows.
    const text = node.textContent;
    counts = { words: countWords(text), chars: countChars(text), loose: false };
  } else {
    // getText puts two line feeds before every block, so words never run from one block into the next.
    counts = { words: 0, chars: 0, loose: false };
    for (let i = 0; i < node.childCount; i++) {
      const child = node.child(i);
      if (!child.isBlock) {
        counts.loose ||= child.type.name === 'hardBreak' || child.textContent !== '';
        continue;
      }
      const inner = countNode(child);
      counts.words += inner.words;
      counts.chars += inner.chars;
      counts.loose ||= inner.loose;
    }
  }
  cache.set(node, counts);
  return counts;
}

/**
 * Word and character counts of the editor's document, exactly countWords and countChars of its
 * plain text, without walking the whole document again after each edit.
 */
export function countDocument(editor: FoliraEditor): DocumentCounts {
  const { words, chars, loose } = countNode(editor.raw.state.doc);
  if (!loose) return { words, chars };
  // A tree loaded without a content check can put text straight into a container; count its text whole.
  const text = editor.getText();
  return { words: countWords(text), chars: countChars(text) };
}
