import { Fragment, type Node as PMNode } from '@tiptap/pm/model';
import type { Match } from './findMatches';

/**
 * The document's content rebuilt with every match replaced by the text.
 * Each run keeps its own marks, as typing over the match would; untouched nodes are reused as they are,
 * so the whole replacement is one step however many matches there are.
 */
export function rewriteRuns(doc: PMNode, matches: readonly Match[], text: string): Fragment {
  let next = 0;
  const rebuild = (node: PMNode, contentStart: number): PMNode => {
    const children: PMNode[] = [];
    node.content.forEach((child, offset) => {
      const start = contentStart + offset;
      const end = start + child.nodeSize;
      if (next >= matches.length || matches[next].from >= end) {
        children.push(child);
      } else if (child.isText) {
        const runText = child.text ?? '';
        let rewritten = '';
        let cut = 0;
        for (; next < matches.length && matches[next].from < end; next += 1) {
          rewritten += runText.slice(cut, matches[next].from - start) + text;
          cut = matches[next].to - start;
        }
        rewritten += runText.slice(cut);
        if (rewritten) children.push(child.type.schema.text(rewritten, child.marks));
      } else {
        children.push(rebuild(child, start + 1));
      }
    });
    return node.copy(Fragment.fromArray(children));
  };

  return rebuild(doc, 0).content;
}
