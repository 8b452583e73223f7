import type { ImageMenuEntry, ImageMenuGroup } from './imageMenuEntries';

export interface FlyoutSubmenuProps {
  group: ImageMenuGroup;
  onPick: (entry: ImageMenuEntry) => void;
  /** Open the flyout on the menu's left side. */
  flipLeft: boolean;
}

/** One group: a header from its label, a line that applies its first item, and the flyout shown on hover. */
export function FlyoutSubmenu({ group, onPick, flipLeft }: FlyoutSubmenuProps) {
  return (
    <div className="img-ctx__group img-ctx__group--has-flyout" data-label={group.label}>
      <button type="button" className="img-ctx__item img-ctx__item--has-flyout" onClick={() => onPick(group.items[0])}>
        <span>{group.label}</span>
        <span className="img-ctx__caret" aria-hidden="true">{'\u25b8'}</span>
      </button>
      <div
        className={`img-ctx__flyout${flipLeft ? ' img-ctx__flyout--flip-left' : ''}`}
        role="menu"
        aria-label={group.label}
        onMouseDown={(event) => {
          event.preventDefault();
          event.stopPropagation();
        }}
      >
        {group.items.map((entry) => (
          <button key={entry.label} type="button" role="menuitem" className="img-ctx__sub" onClick={() => onPick(entry)}>
            {entry.label}
          </button>
        ))}
      </div>
    </div>
  );
}
