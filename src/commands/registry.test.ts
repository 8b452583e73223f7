import { describe, expect, it, vi } from 'vitest';
import { CommandRegistry } from './registry';
import { dispatchKey } from './keyDispatcher';
import { parseKeyBinding, shortcutLabel } from './keyBinding';
import type { CommandDef } from './types';

type Ctx = { log: string[] };

const command = (id: string, keys: string[], extra: Partial<CommandDef<Ctx>> = {}): CommandDef<Ctx> => ({
  id,
  label: id,
  keys,
  run: (ctx) => void ctx.log.push(id),
  ...extra,
});

const key = (k: string, mods: Partial<KeyboardEventInit> = {}, target: EventTarget = document.body) => {
  const event = new KeyboardEvent('keydown', { key: k, bubbles: true, cancelable: true, ...mods });
  Object.defineProperty(event, 'target', { value: target });
  return event;
};

describe('key bindings', () => {
  it.each([
    ['Ctrl+Shift+S', 'Ctrl+Shift+S'],
    ['Ctrl++', 'Ctrl++'],
    ['Ctrl+=', 'Ctrl+='],
    ['Ctrl+Alt+B', 'Ctrl+Alt+B'],
    ['F11', 'F11'],
    ['Ctrl+Enter', 'Ctrl+Enter'],
    ['Alt+F4', 'Alt+F4'],
  ])('%s reads back as %s', (binding, text) => {
    expect(shortcutLabel(parseKeyBinding(binding))).toBe(text);
  });

  it('refuses a modifier it does not know', () => {
    expect(() => parseKeyBinding('Hyper+K')).toThrow(/not a key binding/);
  });
});

describe('CommandRegistry', () => {
  const registry = () =>
    new CommandRegistry<Ctx>().register(
      command('save', ['Ctrl+S']),
      command('saveAs', ['Ctrl+Shift+S']),
      command('sidebar', ['Ctrl+Alt+B']),
      command('bold', ['Ctrl+B'], { keyScope: 'outsideFields', keysExact: true }),
      command('escape', ['Escape'], { passKeyOn: true }),
      command('full', ['F11']),
      command('open', ['Ctrl+O']),
      command('exit', ['Alt+F4']),
      command('off', ['Ctrl+K'], { enabled: () => false }),
    );

  it.each([
    ['s', { ctrlKey: true }, 'save'],
    ['S', { ctrlKey: true, shiftKey: true }, 'saveAs'],
    ['s', { metaKey: true }, 'save'],
    ['b', { ctrlKey: true }, 'bold'],
    ['B', { ctrlKey: true, shiftKey: true }, null],
    ['b', { ctrlKey: true, altKey: true }, 'sidebar'],
    ['B', { ctrlKey: true, altKey: true, shiftKey: true }, 'sidebar'],
    ['Escape', { shiftKey: true }, 'escape'],
    ['F11', { ctrlKey: true }, 'full'],
    ['s', { ctrlKey: true, altKey: true }, 'save'],
    ['S', { ctrlKey: true, altKey: true, shiftKey: true }, 'saveAs'],
    ['O', { ctrlKey: true, shiftKey: true }, 'open'],
    ['o', { ctrlKey: true, altKey: true }, 'open'],
    ['F4', { altKey: true }, 'exit'],
    ['F4', {}, null],
    ['b', { altKey: true }, null],
    ['s', {}, null],
    ['x', { ctrlKey: true }, null],
  ])('%s with %o runs %s', (k, mods, expected) => {
    expect(registry().commandForKey(key(k, mods))?.id ?? null).toBe(expected);
  });

  it('refuses an id or a key twice', () => {
    expect(() => registry().register(command('save', []))).toThrow(/registered twice: save/);
    expect(() => registry().register(command('other', ['Ctrl+S']))).toThrow(/Ctrl\+S is bound to both save and other/);
  });

  it('shows the first binding as the shortcut text', () => {
    const r = new CommandRegistry<Ctx>().register(command('zoom', ['Ctrl+=', 'Ctrl++']), command('plain', []));
    expect(r.shortcut('zoom')).toBe('Ctrl+=');
    expect(r.shortcut('plain')).toBe('');
  });

  it('runs a command only when its dry run allows', () => {
    const ctx = { log: [] };
    registry().run('off', ctx);
    registry().run('save', ctx);
    expect(ctx.log).toEqual(['save']);
  });
});

describe('dispatchKey', () => {
  const setup = () => {
    const ctx: Ctx = { log: [] };
    const r = new CommandRegistry<Ctx>().register(
      command('save', ['Ctrl+S']),
      command('bold', ['Ctrl+B'], { keyScope: 'outsideFields' }),
      command('escape', ['Escape'], { passKeyOn: true }),
      command('cut', ['Ctrl+X'], { keysActNatively: true }),
    );
    const editor = document.createElement('div');
    editor.contentEditable = 'true';
    editor.className = 'doc';
    const field = document.createElement('input');
    const held = { now: false };
    const options = { isDocument: (el: Element) => el.closest('.doc') !== null, keyboardHeld: () => held.now };
    return { ctx, send: (event: KeyboardEvent) => dispatchKey(event, r, ctx, options), editor, field, held };
  };

  it('runs no key while a question holds the keyboard', () => {
    const { ctx, send, editor, held } = setup();
    held.now = true;
    for (const event of [key('s', { ctrlKey: true }, editor), key('b', { ctrlKey: true }, editor), key('Escape', {}, editor)]) {
      expect(send(event)).toBe(false);
      expect(event.defaultPrevented).toBe(false);
    }
    expect(ctx.log).toEqual([]);
  });

  it('takes a bound key whole in the document: prevented and stopped, run once', () => {
    const { ctx, send, editor } = setup();
    const event = key('b', { ctrlKey: true }, editor);
    const stop = vi.spyOn(event, 'stopPropagation');
    expect(send(event)).toBe(true);
    expect(event.defaultPrevented).toBe(true);
    expect(stop).toHaveBeenCalled();
    expect(ctx.log).toEqual(['bold']);
  });

  it('runs the document keys while a list box has the focus', () => {
    const { ctx, send } = setup();
    const list = document.createElement('select');
    const bold = key('b', { ctrlKey: true }, list);
    expect(send(bold)).toBe(true);
    expect(bold.defaultPrevented).toBe(true);
    expect(ctx.log).toEqual(['bold']);
  });

  it('leaves field-scoped keys to a text field but runs keys bound everywhere', () => {
    const { ctx, send, field } = setup();
    const bold = key('b', { ctrlKey: true }, field);
    expect(send(bold)).toBe(false);
    expect(bold.defaultPrevented).toBe(false);
    const save = key('s', { ctrlKey: true }, field);
    expect(send(save)).toBe(true);
    expect(save.defaultPrevented).toBe(true);
    expect(ctx.log).toEqual(['save']);
  });

  it('lets Escape go on and leaves native keys to the browser', () => {
    const { ctx, send, field } = setup();
    const escape = key('Escape', {}, field);
    send(escape);
    expect(escape.defaultPrevented).toBe(false);
    const cut = key('x', { ctrlKey: true }, field);
    expect(send(cut)).toBe(false);
    expect(cut.defaultPrevented).toBe(false);
    expect(ctx.log).toEqual(['escape']);
  });
});
