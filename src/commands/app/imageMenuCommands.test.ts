import { describe, expect, it } from 'vitest';
import { mountForTest, t } from '../../engine/testing/mountForTest';
import { IMAGE_MENU_ACTIONS, IMAGE_MENU_GROUPS, type ImageMenuEntry } from '../../components/image';
import { INITIAL_PANELS, type AppCommandContext } from './context';
import { createAppRegistry } from './index';

const registry = createAppRegistry();

function contextWith(editor: AppCommandContext['editor']): AppCommandContext {
  return {
    editor,
    dialogs: { prompt: async () => null, confirm: async () => false, alert: async () => undefined, colorPicker: async () => null },
    flows: { newDocument() {}, open() {}, openPath() {}, save() {}, saveAs() {}, clearRecent() {} },
    recentFiles: [],
    panels: INITIAL_PANELS,
    updatePanels() {},
    themeId: 'dark',
    setTheme() {},
    setPrintOptions() {},
    showAbout() {},
    reportFailure() {},
  };
}

const entry = (label: string): ImageMenuEntry =>
  [...IMAGE_MENU_GROUPS.flatMap((group) => group.items), ...IMAGE_MENU_ACTIONS.flat()].find((e) => e.label === label)!;

describe('the image menu over the registry', () => {
  it('names only registered commands', () => {
    const ids = [...IMAGE_MENU_GROUPS.flatMap((group) => group.items), ...IMAGE_MENU_ACTIONS.flat()].map((e) => e.command);
    expect(ids.filter((id) => !registry.has(id))).toEqual([]);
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
  ])('%s on the selected image', async (label, before, after) => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.img(before))) });
    editor.raw.commands.setNodeSelection(1);
    const chosen = entry(label);
    await registry.run(chosen.command, contextWith(editor), chosen.arg);
    expect(editor.getActiveImageAttrs()).toMatchObject(after);
  });

  it('does nothing without a selected image', async () => {
    const editor = mountForTest({ initialContent: t.doc(t.p(t.text('a'), t.img())) });
    const before = editor.getJSON();
    await registry.run('image.delete', contextWith(editor));
    await registry.run('image.setRotation', contextWith(editor), 90);
    expect(editor.getJSON()).toEqual(before);
  });
});
