import { useSyncExternalStore, type CSSProperties } from 'react';
import type { FoliraEditor } from '../engine';

export interface RemotePicturesBarProps {
  editor: FoliraEditor | null;
}

const barStyle: CSSProperties = {
  position: 'fixed',
  top: 'calc(var(--page-area-top) + 8px)',
  left: '50%',
  transform: 'translateX(-50%)',
  maxWidth: 'calc(100% - 32px)',
  padding: '8px 12px',
  background: 'var(--folira-surface)',
  border: '1px solid var(--folira-border)',
  borderRadius: 4,
  boxShadow: '0 4px 12px rgba(0,0,0,0.25)',
  color: 'var(--folira-text)',
  fontSize: 12,
  zIndex: 8000,
  display: 'flex',
  alignItems: 'center',
  gap: 10,
};

const buttonStyle: CSSProperties = {
  appearance: 'none',
  background: 'transparent',
  border: '1px solid var(--folira-border)',
  color: 'var(--folira-text)',
  padding: '2px 8px',
  borderRadius: 3,
  cursor: 'pointer',
  whiteSpace: 'nowrap',
};

const noEditor = () => () => {};

/** Asks once per document whether its pictures from the web may load; until then they show as placeholders. */
export function RemotePicturesBar({ editor }: RemotePicturesBarProps) {
  const pictures = editor?.remotePictures;
  // The number of pictures waiting while the question stands, else 0.
  const count = useSyncExternalStore(
    pictures ? (listener) => pictures.subscribe(listener) : noEditor,
    () => (pictures?.asking ? pictures.waitingCount : 0),
  );
  if (!pictures || count === 0) return null;
  return (
    <div className="remote-pictures-bar" role="status" style={barStyle}>
      <span>
        {count === 1 ? 'A picture' : `${count} pictures`} of this document would load from the web, which tells its
        server that the document was opened; {count === 1 ? 'it is' : 'they are'} not loaded.
      </span>
      <button type="button" style={buttonStyle} onClick={() => pictures.load()}>
        Load pictures
      </button>
      <button type="button" style={buttonStyle} onClick={() => pictures.dismiss()}>
        Dismiss
      </button>
    </div>
  );
}
