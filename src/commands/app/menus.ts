import type { MenuDef, MenuItem } from '../menuTypes';
import { APP_THEMES } from '../../theme';
import type { AppRegistry } from './index';
import type { AppCommandContext } from './context';
import { FONT_CHOICES, FONT_SIZES } from './fontChoices';

/** How many recent files the File menu lists. */
export const RECENT_MENU_LIMIT = 10;

const SEPARATOR: MenuItem = { separator: true };

/**
 * The seven menus, built over the registry: every entry names a command, its shortcut text comes
 * from the command's binding (or its tick from its checked state), and a click runs it with the
 * context of the moment.
 */
export function buildMenus(registry: AppRegistry, currentContext: () => AppCommandContext): MenuDef[] {
  const ctx = currentContext();
  const entry = (id: string, arg?: unknown, label?: string, style?: MenuItem['style']): MenuItem => {
    const def = registry.get(id);
    return {
      label: label ?? def.label,
      shortcut: def.checked ? (registry.isChecked(id, ctx, arg) ? '\u2713' : '') : registry.shortcut(id),
      style,
      onClick: () => registry.run(id, currentContext(), arg),
    };
  };
  const group = (label: string, submenu: MenuItem[], flyout?: boolean): MenuItem => ({ label, submenu, flyout });

  const recent = ctx.recentFiles.slice(0, RECENT_MENU_LIMIT);
  const file: MenuItem[] = [
    entry('file.new'),
    entry('file.open'),
    ...(recent.length > 0
      ? [group('Open Recent', [...recent.map(({ path }) => entry('file.openRecent', path, path)), SEPARATOR, entry('file.clearRecent')])]
      : []),
    SEPARATOR,
    entry('file.save'),
    entry('file.saveAs'),
    SEPARATOR,
    entry('file.print'),
    entry('file.printSetup'),
    SEPARATOR,
    entry('file.exit'),
  ];

  const edit: MenuItem[] = [
    entry('edit.undo'),
    entry('edit.redo'),
    SEPARATOR,
    entry('edit.cut'),
    entry('edit.copy'),
    entry('edit.paste'),
    SEPARATOR,
    entry('edit.selectAll'),
    SEPARATOR,
    entry('edit.find'),
    entry('edit.replace'),
  ];

  const view: MenuItem[] = [
    entry('view.zoomIn'),
    entry('view.zoomOut'),
    entry('view.zoomReset'),
    SEPARATOR,
    group('Theme', APP_THEMES.map((theme) => entry('view.theme', theme.id, theme.label))),
    SEPARATOR,
    entry('view.toggleSidebar'),
    entry('view.toggleStatusBar'),
    entry('view.fullScreen'),
  ];

  const insert: MenuItem[] = [
    entry('insert.pageBreak'),
    entry('insert.horizontalRule'),
    SEPARATOR,
    entry('insert.image'),
    entry('insert.link'),
    entry('insert.table'),
    SEPARATOR,
    entry('insert.dateTime'),
  ];

  const imageFormat: MenuItem[] = [
    group(
      'Wrap Text',
      [
        entry('image.wrap', 'inline', 'Inline'),
        entry('image.wrap', 'block', 'Block (Top & Bottom)'),
        entry('image.wrap', 'left', 'Float Left'),
        entry('image.wrap', 'right', 'Float Right'),
        SEPARATOR,
        entry('image.wrap', 'tight', 'Tight (auto-side, follow shape)'),
      ],
      true,
    ),
    group(
      'Resize',
      [
        entry('image.size', { width: 200, height: null }, 'Small (200 px)'),
        entry('image.size', { width: 400, height: null }, 'Medium (400 px)'),
        entry('image.size', { width: 640, height: null }, 'Large (640 px)'),
        entry('image.size', { width: 800, height: null }, 'Full Width'),
        SEPARATOR,
        entry('image.size', { width: null, height: null }, 'Original Size'),
      ],
      true,
    ),
    group(
      'Rotate',
      [
        entry('image.rotate', -90, 'Rotate Left 90\u00b0'),
        entry('image.rotate', 90, 'Rotate Right 90\u00b0'),
        entry('image.rotate', 180, 'Rotate 180\u00b0'),
        SEPARATOR,
        entry('image.noRotation'),
      ],
      true,
    ),
    group(
      'Border',
      [
        entry('image.border', { width: 0, color: 'transparent' }, 'None'),
        entry('image.border', { width: 1, color: '#000000' }, 'Thin (1 px)'),
        entry('image.border', { width: 3, color: '#000000' }, 'Medium (3 px)'),
        entry('image.border', { width: 6, color: '#000000' }, 'Thick (6 px)'),
      ],
      true,
    ),
    SEPARATOR,
    group('Drop Shadow', [entry('image.shadow', true, 'Add Drop Shadow'), entry('image.shadow', false, 'Remove Drop Shadow')], true),
    SEPARATOR,
    entry('image.editAlt'),
    SEPARATOR,
    entry('image.resetFormat'),
  ];

  const format: MenuItem[] = [
    group('Font', FONT_CHOICES.map(({ label, family, stack }) => entry('format.font', family, label, { fontFamily: stack }))),
    group('Font Size', FONT_SIZES.map((size) => entry('format.fontSize', size, `${size} pt`))),
    SEPARATOR,
    entry('format.bold'),
    entry('format.italic'),
    entry('format.underline'),
    entry('format.strike'),
    entry('format.code'),
    SEPARATOR,
    group('Paragraph', [
      entry('format.heading', 0, 'Body'),
      entry('format.heading', 1, 'Heading 1'),
      entry('format.heading', 2, 'Heading 2'),
      entry('format.heading', 3, 'Heading 3'),
    ]),
    group('Alignment', [entry('format.align.left'), entry('format.align.center'), entry('format.align.right'), entry('format.align.justify')]),
    SEPARATOR,
    entry('format.bulletList'),
    entry('format.orderedList'),
    entry('format.blockquote'),
    SEPARATOR,
    group('Image Format', imageFormat, true),
    SEPARATOR,
    entry('format.clear'),
  ];

  return [
    { label: 'File', items: file },
    { label: 'Edit', items: edit },
    { label: 'View', items: view },
    { label: 'Insert', items: insert },
    { label: 'Format', items: format },
    { label: 'Data', items: [entry('data.wordCount'), entry('data.findDuplicates')] },
    { label: 'Help', items: [entry('help.about'), entry('help.documentation'), entry('help.checkForUpdates')] },
  ];
}
