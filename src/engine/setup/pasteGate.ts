import { Plugin } from '@tiptap/pm/state';
import type { PasteGate } from './types';

/**
 * Hands what a paste or a drop brings to the gate before the editor reads it. A refused paste ends here,
 * so the editor does not replace the selection with the nothing that was left of it.
 */
export function pasteGatePlugin(gate: PasteGate): Plugin {
  let refused = false;
  const takeRefusal = () => {
    const was = refused;
    refused = false;
    return was;
  };
  return new Plugin({
    props: {
      transformPastedHTML(html) {
        const kept = gate.html(html);
        refused = kept === null;
        return kept ?? '';
      },
      transformPastedText(text) {
        refused = !gate.text(text);
        return refused ? '' : text;
      },
      handlePaste: takeRefusal,
      handleDrop: takeRefusal,
    },
  });
}
