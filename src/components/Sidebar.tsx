import { useState } from 'react';
import type { DuplicateEntry, OutlineEntry } from '../engine/setup/types';
import type { SidebarTab } from '../commands/app/context';
import { duplicateTooltip, duplicatesTabLabel } from './sidebarLists';
import './Sidebar.css';

export interface SidebarProps {
  outline: readonly OutlineEntry[];
  duplicates: readonly DuplicateEntry[];
  /** App selects the heading's text, see headingTextRange. */
  onSelectHeading: (entry: OutlineEntry) => void;
  /** App jumps to the first occurrence of the text. */
  onSelectDuplicate: (entry: DuplicateEntry) => void;
  onClose: () => void;
  /** Read at mount only: App unmounts a closed sidebar, so each opening starts here. */
  initialTab?: SidebarTab;
  /** The close button's tooltip, with the shortcut that toggles the sidebar. */
  closeTitle?: string;
}

function OutlineList({ outline, onSelect }: { outline: readonly OutlineEntry[]; onSelect: (entry: OutlineEntry) => void }) {
  if (outline.length === 0) return <p className="sidebar__empty">No headings yet. Add a Heading in the Format menu.</p>;
  return (
    <>
      {outline.map((entry, index) => (
        <button
          // Keyed by place: an edit before a heading moves every position after it, and keys by position
          // would draw the whole list anew after each pause in typing.
          key={index}
          type="button"
          className={`sidebar__item sidebar__item--h${entry.level}`}
          title={entry.text}
          onClick={() => onSelect(entry)}
        >
          {entry.text || <em>(empty heading)</em>}
        </button>
      ))}
    </>
  );
}

function DuplicateList({ duplicates, onSelect }: { duplicates: readonly DuplicateEntry[]; onSelect: (entry: DuplicateEntry) => void }) {
  if (duplicates.length === 0) return <p className="sidebar__empty">No duplicate paragraphs found.</p>;
  return (
    <>
      {duplicates.map((entry) => (
        <button
          key={entry.text}
          type="button"
          className="sidebar__item sidebar__item--duplicate"
          title={duplicateTooltip(entry.count)}
          onClick={() => onSelect(entry)}
        >
          <span className="sidebar__item-badge">{`${entry.count}\u00d7`}</span>
          <span className="sidebar__item-text">{entry.text}</span>
        </button>
      ))}
    </>
  );
}

/** The right-hand panel with the document's headings and repeated paragraphs. */
export function Sidebar({ outline, duplicates, onSelectHeading, onSelectDuplicate, onClose, initialTab = 'outline', closeTitle = 'Close' }: SidebarProps) {
  const [tab, setTab] = useState<SidebarTab>(initialTab);
  const tabButton = (id: SidebarTab, label: string) => (
    <button
      type="button"
      className={tab === id ? 'sidebar__tab sidebar__tab--active' : 'sidebar__tab'}
      onClick={() => setTab(id)}
    >
      {label}
    </button>
  );
  return (
    <aside className="sidebar" role="complementary" aria-label="Sidebar">
      <div className="sidebar__header">
        <div className="sidebar__tabs">
          {tabButton('outline', 'Outline')}
          {tabButton('duplicates', duplicatesTabLabel(duplicates.length))}
        </div>
        <button type="button" className="sidebar__close" aria-label="Close sidebar" title={closeTitle} onClick={onClose}>
          {'\u00d7'}
        </button>
      </div>
      <div className="sidebar__body">
        <div className="sidebar__list">
          {tab === 'outline' ? (
            <OutlineList outline={outline} onSelect={onSelectHeading} />
          ) : (
            <DuplicateList duplicates={duplicates} onSelect={onSelectDuplicate} />
          )}
        </div>
      </div>
    </aside>
  );
}
