import { describe, expect, it } from 'vitest';
import { contextForTest } from '../../commands/app/contextForTest';
import { createAppRegistry } from '../../commands/app';
import type { FoliraEditor } from '../../engine';
import { mountForTest, t } from '../../engine/testing/mountForTest';
import { IMAGE_MENU_ACTIONS, IMAGE_MENU_GROUPS } from './imageMenuEntries';

/** Runs the command on the editor as the menu does, then lets what it started settle. */
async function run(editor: FoliraEditor, id: string, arg?: unknown) {
  createAppRegistry().run(id, contextForTest({ editor }), arg);
  await new Promise((resolve) => setTimeout(resolve, 0));
}

describe('the image menu\'s entries', () => {
  const entries = [...IMAGE_MENU_GROUPS.flatMap((group) => group.items), ...IMAGE_MENU_ACTIONS.flat()];
  const entry = (label: string) => entries.find((e) => e.label === label)!;

  it('name only registered commands', () => {
    const registry = createAppRegistry();
    expect(entries.map((e) => e.command).filter((id) => !registry.has(id))).toEqual([]);
  });

  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['Tight (auto-side)', {}, { wrap: 'tight-right' }],
    ['Full Width', { width: 50, height: 50 }, { width: 800, height: null }],
    ['Original Size', { width: 50, height: 50 }, { width: null, height: null }],
    ['90\u00b0', { rotation: 180 }, { rotation: 90 }],
    ['Flip Vertical', { flip: 'horizontal' }, { flip: 'vertical' }],
    ['Medium (3 px)', {}, { borderWidth: 3, borderColor: '#22d3ee' }],
    ['Strong', {}, { shadow: 'strong' }],
    ['Reset Image Format', { flip: 'vertical', width: 9 }, { flip: 'none', width: null }],
  ])('%s acts on the selected image', async (label, before, after) => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.img(before))) });
    editor.raw.commands.setNodeSelection(1);
    const chosen = entry(label);
    await run(editor, chosen.command, chosen.arg);
    expect(editor.getActiveImageAttrs()).toMatchObject(after);
  });

  it('do nothing without a selected image', async () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('a'), t.img())) });
    const before = editor.getJSON();
    await run(editor, 'image.delete');
    await run(editor, 'image.setRotation', 90);
    expect(editor.getJSON()).toEqual(before);
  });
});
