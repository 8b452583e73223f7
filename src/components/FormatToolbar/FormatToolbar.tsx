import type { MouseEvent } from 'react';
import type { ToolbarCommands } from '../../commands/app/useApplicationCommands';
import { ChoiceList } from './ChoiceList';
import { withShortcut } from '../withShortcut';
import { TOOLBAR_GROUPS } from './toolbarLayout';
import './FormatToolbar.css';

export interface FormatToolbarProps {
  commands: ToolbarCommands;
}

/** Pressing a button leaves the keyboard focus and the selection in the document. */
const keepFocus = (event: MouseEvent) => event.preventDefault();

/** The row of the most used editing commands; it keeps no state and reads nothing from the editor. */
export function FormatToolbar({ commands }: FormatToolbarProps) {
  const { fonts } = commands;
  const fontList = fonts.choices.map(({ family, label, stack }) => ({ value: family, label, style: { fontFamily: stack } }));
  const sizeList = fonts.sizes.map((size) => ({ value: String(size), label: String(size) }));
  return (
    <div className="format-toolbar" role="toolbar" aria-label="Format">
      {TOOLBAR_GROUPS.map((group, index) => (
        <div key={index} className="format-toolbar__group">
          {'lists' in group ? (
            <>
              <ChoiceList
                className="format-toolbar__select format-toolbar__select--font"
                title="Font family"
                choices={fontList}
                initialValue={fonts.initialFamily}
                onChoose={(family) => commands.run('format.font', family)}
              />
              <ChoiceList
                className="format-toolbar__select"
                title="Font size"
                choices={sizeList}
                initialValue={String(fonts.initialSize)}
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
