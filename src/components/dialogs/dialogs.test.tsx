import { act, StrictMode, type ReactElement } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { AlertDialog } from './AlertDialog';
import { ChoiceDialog } from './ChoiceDialog';
import { ColorPickerDialog } from './ColorPickerDialog';
import { ConfirmDialog } from './ConfirmDialog';
import { PromptDialog } from './PromptDialog';
import { keyboardHolder } from './keyboardHold';
import { backdrop, box, button, buttons, click, field, press, render, typeInto, useTestRoot } from './renderForTest';

useTestRoot();

function dialogs(title = 'Title') {
  const onClose = vi.fn();
  const onSubmit = vi.fn();
  const elements: Record<string, ReactElement> = {
    prompt: <PromptDialog title={title} message="Say" onClose={onClose} onSubmit={onSubmit} />,
    confirm: <ConfirmDialog title={title} message="Sure?" onClose={onClose} onSubmit={onSubmit} />,
    'destructive confirm': <ConfirmDialog title={title} message="Discard?" destructive onClose={onClose} onSubmit={onSubmit} />,
    alert: <AlertDialog title={title} message="Done" onClose={onClose} />,
    choice: (
      <ChoiceDialog title={title} message="Which?" choices={[{ label: 'Replace', destructive: true }, { label: 'OK' }]} onClose={onClose} onSubmit={onSubmit} />
    ),
    'destructive choice': (
      <ChoiceDialog title={title} message="Which?" choices={[{ label: 'Keep' }, { label: 'Replace', destructive: true }]} onClose={onClose} onSubmit={onSubmit} />
    ),
    color: <ColorPickerDialog title={title} onClose={onClose} onSubmit={onSubmit} />,
  };
  return { onClose, onSubmit, elements };
}

const buttonSummary = () => buttons().map((b) => `${b.textContent}:${b.className}`);
const plain = 'size-dialog__btn';
const primary = 'size-dialog__btn size-dialog__btn--primary';

describe('dialog chrome', () => {
  it.each([
    ['prompt', 'prompt-title', [`Cancel:${plain}`, `OK:${primary}`]],
    ['confirm', 'confirm-title', [`Cancel:${plain}`, `OK:${primary}`]],
    ['alert', 'alert-title', [`OK:${primary}`]],
    ['choice', 'choice-title', [`Cancel:${plain}`, `Replace:${plain}`, `OK:${primary}`]],
    ['color', 'color-title', [`Cancel:${plain}`, `OK:${primary}`]],
  ])('%s: modal backdrop labelled by its header, box parts, buttons secondary first', (kind, titleId, expected) => {
    render(dialogs('Rename').elements[kind]);
    const shell = backdrop()!;
    expect([shell.getAttribute('role'), shell.getAttribute('aria-modal'), shell.getAttribute('aria-labelledby')]).toEqual(['dialog', 'true', titleId]);
    expect([...shell.children].map((c) => c.className)).toEqual(['size-dialog']);
    expect([...box().children].map((c) => c.className)).toEqual(['size-dialog__header', 'size-dialog__body', 'size-dialog__footer']);
    expect(document.getElementById(titleId)!.textContent).toBe('Rename');
    expect(buttonSummary()).toEqual(expected);
  });

  it('uses the labels it is given', () => {
    const noop = () => {};
    render(<PromptDialog title="t" okLabel="Insert" cancelLabel="Back" onClose={noop} onSubmit={noop} />);
    expect(buttons().map((b) => b.textContent)).toEqual(['Back', 'Insert']);
    render(<ConfirmDialog title="t" okLabel="Discard" cancelLabel="Keep" onClose={noop} onSubmit={noop} />);
    expect(buttons().map((b) => b.textContent)).toEqual(['Keep', 'Discard']);
    render(<AlertDialog title="t" message="m" okLabel="Close" onClose={noop} />);
    expect(buttons().map((b) => b.textContent)).toEqual(['Close']);
  });
});

describe('message paragraph', () => {
  const noop = () => {};
  it.each([
    ['prompt without message', <PromptDialog title="t" onClose={noop} onSubmit={noop} />, null],
    ['prompt with empty message', <PromptDialog title="t" message="" onClose={noop} onSubmit={noop} />, null],
    ['prompt', <PromptDialog title="t" message="Name" onClose={noop} onSubmit={noop} />, 'size-dialog__message size-dialog__message--above-field'],
    ['confirm without message', <ConfirmDialog title="t" onClose={noop} onSubmit={noop} />, null],
    ['confirm', <ConfirmDialog title="t" message="Sure?" onClose={noop} onSubmit={noop} />, 'size-dialog__message'],
    ['alert with empty message', <AlertDialog title="t" message="" onClose={noop} />, 'size-dialog__message'],
  ])('%s', (_name, element, paragraphClass) => {
    render(element);
    expect(document.querySelector('.size-dialog__body p')?.className ?? null).toBe(paragraphClass);
  });

  it('turns line feeds into line breaks, two of them into an empty line', () => {
    render(<AlertDialog title="t" message={'Words: 3\nCharacters: 12\n\nSecond sentence.'} onClose={noop} />);
    expect(document.querySelector('.size-dialog__message')!.innerHTML).toBe('Words: 3<br>Characters: 12<br><br>Second sentence.');
  });
});

describe('answers', () => {
  type Act = () => void;
  const inside: Act = () => click(document.querySelector('.size-dialog__body')!);
  const onBackdrop: Act = () => click(backdrop()!);
  const ok: Act = () => click(button('OK'));
  const cancel: Act = () => click(button('Cancel'));
  const escapeInBox: Act = () => press(box(), 'Escape');
  const enterInBox: Act = () => press(box(), 'Enter');

  it.each<[string, string, Act, 'close' | 'submit' | 'none', unknown?]>([
    ['prompt', 'OK', ok, 'submit', ''],
    ['prompt', 'Cancel', cancel, 'close'],
    ['prompt', 'backdrop', onBackdrop, 'close'],
    ['prompt', 'click inside', inside, 'none'],
    ['prompt', 'Enter in field', () => press(field(), 'Enter'), 'submit', ''],
    ['prompt', 'Escape in field', () => press(field(), 'Escape'), 'close'],
    ['confirm', 'OK', ok, 'submit', true],
    ['confirm', 'Cancel', cancel, 'close'],
    ['confirm', 'backdrop', onBackdrop, 'close'],
    ['confirm', 'click inside', inside, 'none'],
    ['confirm', 'Escape', escapeInBox, 'close'],
    ['confirm', 'Enter', enterInBox, 'submit', true],
    ['destructive confirm', 'Enter', enterInBox, 'close'],
    ['destructive confirm', 'Escape', escapeInBox, 'close'],
    ['choice', 'OK', ok, 'submit', 1],
    ['choice', 'Replace', () => click(button('Replace')), 'submit', 0],
    ['choice', 'Cancel', cancel, 'close'],
    ['choice', 'backdrop', onBackdrop, 'close'],
    ['choice', 'Escape', escapeInBox, 'close'],
    ['choice', 'Enter', enterInBox, 'submit', 1],
    ['choice', 'Enter on the focused Replace', () => press(button('Replace'), 'Enter'), 'submit', 0],
    ['destructive choice', 'Enter', enterInBox, 'close'],
    ['alert', 'OK', ok, 'close'],
    ['alert', 'backdrop', onBackdrop, 'close'],
    ['alert', 'Escape', escapeInBox, 'close'],
    ['alert', 'Enter', enterInBox, 'close'],
    ['color', 'Enter', enterInBox, 'submit', '#22d3ee'],
    ['color', 'Escape', escapeInBox, 'close'],
    ['color', 'OK', ok, 'submit', '#22d3ee'],
    ['color', 'Cancel', cancel, 'close'],
    ['color', 'backdrop', onBackdrop, 'close'],
    ['color', 'click inside', inside, 'none'],
  ])('%s: %s', (kind, _how, action, outcome, submitted) => {
    const { onClose, onSubmit, elements } = dialogs();
    render(elements[kind]);
    action();
    expect(onClose).toHaveBeenCalledTimes(outcome === 'close' ? 1 : 0);
    expect(onSubmit.mock.calls).toEqual(outcome === 'submit' ? [[submitted]] : []);
  });
});

describe('PromptDialog', () => {
  it('focuses its field with the default text selected and submits what was typed', () => {
    const onSubmit = vi.fn();
    render(<PromptDialog title="Link" defaultValue="https://a.example" onClose={() => {}} onSubmit={onSubmit} />);
    const input = field();
    expect([input.type, input.className, input.value]).toEqual(['text', 'size-dialog__input', 'https://a.example']);
    expect(document.activeElement).toBe(input);
    expect([input.selectionStart, input.selectionEnd]).toEqual([0, 17]);
    typeInto(input, 'https://b.example');
    click(button('OK'));
    typeInto(input, '');
    const enter = press(input, 'Enter');
    expect(onSubmit.mock.calls).toEqual([['https://b.example'], ['']]);
    expect(enter.defaultPrevented).toBe(true);
  });
});

describe('ChoiceDialog', () => {
  it('colours only its destructive choice', () => {
    render(dialogs().elements.choice);
    expect(button('Replace').style.backgroundColor).toBe('rgb(192, 57, 43)');
    expect(button('OK').getAttribute('style')).toBeNull();
  });
});

describe('ConfirmDialog', () => {
  it.each([
    [true, 'rgb(192, 57, 43)'],
    [false, ''],
  ])('destructive %s colours OK background and border as %j', (destructive, colour) => {
    render(<ConfirmDialog title="Discard?" destructive={destructive} onClose={() => {}} onSubmit={() => {}} />);
    const style = button('OK').style;
    expect([style.backgroundColor, style.borderColor]).toEqual([colour, colour]);
    expect(button('Cancel').getAttribute('style')).toBeNull();
  });
});

describe('the keyboard while a question is shown', () => {
  function editorBehind() {
    const editor = document.createElement('div');
    editor.tabIndex = 0;
    document.body.appendChild(editor);
    const typed = vi.fn();
    editor.addEventListener('keydown', typed);
    editor.focus();
    return { editor, typed };
  }

  it.each([
    ['confirm', false, 'OK'],
    ['destructive confirm', false, 'Cancel'],
    ['alert', false, 'OK'],
    ['color', false, 'OK'],
    ['choice', false, 'OK'],
    ['destructive choice', false, 'Cancel'],
    ['confirm', true, 'OK'],
  ])('%s (strict mode %s): the default button %s has the focus, keys never reach the editor behind, the focus comes back on close', (kind, strict, focused) => {
    const { editor, typed } = editorBehind();
    const { elements } = dialogs();
    render(strict ? <StrictMode>{elements[kind]}</StrictMode> : elements[kind]);
    expect(document.activeElement).toBe(button(focused));
    // The focus taken back by the editor, as a load that ends behind the question does: the key still goes nowhere.
    editor.focus();
    const stray = press(editor, 'x');
    expect([typed.mock.calls.length, stray.defaultPrevented]).toEqual([0, true]);
    expect(document.activeElement).toBe(button(focused));
    render(null);
    expect(document.activeElement).toBe(editor);
  });

  it('keeps Escape and Enter from the window behind; the keys typed into a field stay with it', () => {
    const windowKeys = vi.fn();
    window.addEventListener('keydown', windowKeys);
    try {
      render(dialogs().elements.prompt);
      press(field(), 'a');
      expect(windowKeys).toHaveBeenCalledTimes(1);
      press(box(), 'Enter');
      render(dialogs().elements.confirm);
      press(box(), 'Escape');
      expect(windowKeys).toHaveBeenCalledTimes(1);
    } finally {
      window.removeEventListener('keydown', windowKeys);
    }
  });

  it.each([
    ['Tab', false, ['Cancel', 'Replace', 'OK']],
    ['Tab', true, ['Replace', 'Cancel', 'OK']],
  ])('%s (Shift %s) goes round the buttons and stays inside the box', (key, shiftKey, order) => {
    render(dialogs().elements.choice);
    const seen: string[] = [];
    for (let i = 0; i < order.length; i++) {
      act(() => void document.activeElement!.dispatchEvent(new KeyboardEvent('keydown', { key, shiftKey, bubbles: true, cancelable: true })));
      seen.push(document.activeElement!.textContent!);
    }
    expect(seen).toEqual(order);
  });

  it('lets Space press a button only once Tab has moved the focus to it', () => {
    const { onClose, onSubmit, elements } = dialogs();
    render(elements.confirm);
    const first = press(button('OK'), ' ');
    expect([first.defaultPrevented, onSubmit.mock.calls.length]).toEqual([true, 0]);
    press(button('OK'), 'Tab');
    expect(document.activeElement).toBe(button('Cancel'));
    expect(press(button('Cancel'), ' ').defaultPrevented).toBe(false);
    expect(onClose).not.toHaveBeenCalled();
  });

  it('holds the keyboard while shown and lets it go when closed', () => {
    expect(keyboardHolder()).toBeNull();
    render(dialogs().elements.alert);
    expect(keyboardHolder()).toBe(box());
    render(null);
    expect(keyboardHolder()).toBeNull();
  });
});

describe('ColorPickerDialog', () => {
  it.each([
    [undefined, '#22d3ee'],
    ['#ff8800', '#ff8800'],
  ])('starts from %s and answers the colour chosen', (defaultValue, shown) => {
    const onSubmit = vi.fn();
    render(<ColorPickerDialog title="Colour" defaultValue={defaultValue} onClose={() => {}} onSubmit={onSubmit} />);
    const input = field();
    expect([input.type, input.className, input.value]).toEqual(['color', 'size-dialog__color', shown]);
    typeInto(input, '#123456');
    click(button('OK'));
    expect(onSubmit.mock.calls).toEqual([['#123456']]);
  });
});
