import type { MouseEvent } from 'react';
import { FONT_CHOICES, FONT_SIZES, INITIAL_FONT_FAMILY, INITIAL_FONT_SIZE } from '../../commands/app/fontChoices';
import { ChoiceList } from './ChoiceList';
import { withShortcut } from '../../commands/keyBinding';
import { TOOLBAR_GROUPS } from './toolbarLayout';
import './FormatToolbar.css';

/** The registry's face as the toolbar needs it. */
export interface ToolbarCommands {
  run(id: string, arg?: unknown): void;
  shortcut(id: string): string;
}

export interface FormatToolbarProps {
  commands: ToolbarCommands;
}

const FONT_LIST = FONT_CHOICES.map(({ family, label, stack }) => ({ value: family, label, style: { fontFamily: stack } }));
const SIZE_LIST = FONT_SIZES.map((size) => ({ value: String(size), label: String(size) }));

/** Pressing a button leaves the keyboard focus and the selection in the document. */
const keepFocus = (event: MouseEvent) => event.preventDefault();

/** The row of the most used editing commands; it keeps no state and reads nothing from the editor. */
export function FormatToolbar({ commands }: FormatToolbarProps) {
  return (
    <div className="format-toolbar" role="toolbar" aria-label="Format">
      {TOOLBAR_GROUPS.map((group, index) => (
        <div key={index} className="format-toolbar__group">
          {'lists' in group ? (
            <>
              <ChoiceList
                className="format-toolbar__select format-toolbar__select--font"
                title="Font family"
                choices={FONT_LIST}
                initialValue={INITIAL_FONT_FAMILY}
                onChoose={(family) => commands.run('format.font', family)}
              />
              <ChoiceList
                className="format-toolbar__select"
                title="Font size"
                choices={SIZE_LIST}
                initialValue={String(INITIAL_FONT_SIZE)}
                onChoose={(size) => commands.run('format.fontSize', Number(size))}
              />
            </>
          ) : (
            group.buttons.map((button) => (
              <button
                key={button.command}
                type="button"
                className={button.wide ? 'format-toolbar__btn format-toolbar__btn--wide' : 'format-toolbar__btn'}
                aria-label={button.label}
                title={withShortcut(button.label, commands.shortcut(button.command))}
                style={button.style}
                onMouseDown={keepFocus}
                onClick={() => commands.run(button.command)}
              >
                {button.text}
              </button>
            ))
          )}
        </div>
      ))}
    </div>
  );
}
