import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { createPortal } from 'react-dom';
import './FindReplaceDialog.css';

export interface FindReplaceDialogProps {
  initialQuery?: string;
  initialReplace?: string;
  matchCase: boolean;
  wholeWord: boolean;
  onMatchCaseChange: (value: boolean) => void;
  onWholeWordChange: (value: boolean) => void;
  onClose: () => void;
  onFind: (query: string) => boolean;
  onReplace: (query: string, replacement: string) => boolean;
  onReplaceAll: (query: string, replacement: string) => number;
  onCount: (query: string) => number;
}

export function matchCountText(count: number): string {
  return count === 0 ? 'No matches' : `${count} match${count === 1 ? '' : 'es'}`;
}

export function replacedText(count: number): string {
  return `Replaced ${count} occurrence${count === 1 ? '' : 's'}`;
}

/** The floating find bar, drawn straight into the page body above the application. */
export function FindReplaceDialog(props: FindReplaceDialogProps) {
  const { matchCase, wholeWord, onMatchCaseChange, onWholeWordChange, onClose, onFind, onReplace, onReplaceAll, onCount } = props;
  const [query, setQuery] = useState(props.initialQuery ?? '');
  const [replacement, setReplacement] = useState(props.initialReplace ?? '');
  const [status, setStatus] = useState('');
  const queryRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    queryRef.current?.focus();
    queryRef.current?.select();
  }, []);

  const recount = (text: string) => setStatus(text ? matchCountText(onCount(text)) : '');

  const next = () => {
    if (!query) return;
    if (onFind(query)) recount(query);
    else setStatus('No matches');
  };

  const replace = () => {
    if (!query) return;
    onReplace(query, replacement);
    recount(query);
  };

  const replaceAll = () => {
    if (!query) return;
    setStatus(replacedText(onReplaceAll(query, replacement)));
  };

  // Default actions are stopped, but the keys still bubble to the application's shortcuts.
  const keysRunning = (onEnter: () => void) => (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      onEnter();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      onClose();
    }
  };

  return createPortal(
    <div className="find-replace" role="dialog" aria-label="Find and Replace">
      <div className="find-replace__row">
        <input
          ref={queryRef}
          className="find-replace__input"
          type="text"
          placeholder="Find"
          value={query}
          onChange={(event) => {
            setQuery(event.target.value);
            recount(event.target.value);
          }}
          onKeyDown={keysRunning(next)}
        />
        <button type="button" className="find-replace__btn" onClick={next}>Next</button>
        <label className="find-replace__opt" title="Match case">
          <input type="checkbox" checked={matchCase} onChange={(event) => onMatchCaseChange(event.target.checked)} />
          Aa
        </label>
        <label className="find-replace__opt" title="Whole word">
          <input type="checkbox" checked={wholeWord} onChange={(event) => onWholeWordChange(event.target.checked)} />
          ab
        </label>
        <button type="button" className="find-replace__close" aria-label="Close" onClick={onClose}>×</button>
      </div>
      <div className="find-replace__row">
        <input
          className="find-replace__input"
          type="text"
          placeholder="Replace with"
          value={replacement}
          onChange={(event) => setReplacement(event.target.value)}
          onKeyDown={keysRunning(replace)}
        />
        <button type="button" className="find-replace__btn" onClick={replace}>Replace</button>
        <button type="button" className="find-replace__btn" onClick={replaceAll}>All</button>
      </div>
      {status && <div className="find-replace__status" role="status">{status}</div>}
    </div>,
    document.body,
  );
}
