import { describe, expect, it } from 'vitest';
import type { MenuItem } from '../menuTypes';
import { parseKeyBinding, shortcutLabel } from '../keyBinding';
import type { AppCommandContext } from './context';
import { contextForTest } from './contextForTest';
import { APP_COMMANDS, createAppRegistry } from './index';
import { buildMenus } from './menus';

const context = (overrides: Partial<AppCommandContext> = {}): AppCommandContext =>
  contextForTest({ recentFiles: [{ path: '/docs/a.folira', ts: '2026-01-01T00:00:00Z' }], ...overrides });

/** Every entry of the menus with the path of labels that leads to it. */
function flatten(items: readonly MenuItem[], path: string[] = []): { path: string[]; item: MenuItem }[] {
  return items.flatMap((item) =>
    item.separator ? [] : item.submenu ? flatten(item.submenu, [...path, item.label!]) : [{ path: [...path, item.label!], item }],
  );
}

describe('the application registry and its users', () => {
  const registry = createAppRegistry();
  const menus = buildMenus(registry, () => context());
  const entries = menus.flatMap((menu) => flatten(menu.items, [menu.label]));

  it('registers every command with no key bound twice', () => {
    const chords = APP_COMMANDS.flatMap((def) => (def.keys ?? []).map((k) => shortcutLabel(parseKeyBinding(k))));
    expect(new Set(chords).size).toBe(chords.length);
    expect(registry.all()).toHaveLength(APP_COMMANDS.length);
  });

  it('shows every bound key in the menu entry of its command', () => {
    const shown = new Map(entries.map(({ path, item }) => [path.join(' > '), item.shortcut]));
    for (const def of registry.all()) {
      if (!def.keys || def.passKeyOn) continue;
      const label = [...shown.entries()].find(([path]) => path.endsWith(`> ${def.label}`));
      expect(label, `${def.id} has no menu entry`).toBeDefined();
      expect(label![1]).toBe(shortcutLabel(parseKeyBinding(def.keys[0])));
    }
  });

  it('lays out the seven menus with their shortcut texts', () => {
    expect(menus.map((menu) => menu.label)).toEqual(['File', 'Edit', 'View', 'Insert', 'Format', 'Data', 'Help']);
    const byPath = Object.fromEntries(entries.map(({ path, item }) => [path.join(' > '), item.shortcut ?? '']));
    expect(byPath).toMatchObject({
      'File > New': 'Ctrl+N',
      'File > Open...': 'Ctrl+O',
      'File > Open Recent > /docs/a.folira': '',
      'File > Open Recent > Clear Recent': '',
      'File > Save As...': 'Ctrl+Shift+S',
      'File > Exit': 'Alt+F4',
      'Edit > Redo': 'Ctrl+Y',
      'Edit > Cut': 'Ctrl+X',
      'View > Zoom In': 'Ctrl+=',
      'View > Zoom Out': 'Ctrl+-',
      'View > Theme > Dark': '\u2713',
      'View > Theme > QIRO': '',
      'View > Toggle Status Bar': 'Ctrl+/',
      'View > Full Screen': 'F11',
      'Insert > Page Break': 'Ctrl+Enter',
      'Format > Alignment > Align Center': 'Ctrl+E',
      'Format > Font Size > 36 pt': '',
      'Format > Image Format > Rotate > No Rotation': '',
      'Format > Image Format > Edit Alt Text\u2026': '',
      'Help > About QIRO Folira': '',
    });
    expect(entries.filter(({ path }) => path[1] === 'Format' || path[0] === 'Format').length).toBeGreaterThan(40);
  });

  it('lists at most ten recent files and drops the group without any', () => {
    const many = Array.from({ length: 12 }, (_, i) => ({ path: `/f${i}.txt`, ts: '' }));
    const file = (recentFiles: AppCommandContext['recentFiles']) => buildMenus(registry, () => context({ recentFiles }))[0].items;
    const recent = file(many).find((item) => item.label === 'Open Recent')!;
    expect(recent.submenu!.map((item) => item.label)).toEqual([...many.slice(0, 10).map((e) => e.path), undefined, 'Clear Recent']);
    expect(file([]).some((item) => item.label === 'Open Recent')).toBe(false);
  });
});
