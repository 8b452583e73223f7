import './StatusBar.css';

export interface StatusBarProps {
  wordCount: number;
  charCount: number;
  /** Whole percent, as App rounds its zoom factor. */
  zoom?: number;
  onZoomIn?: () => void;
  onZoomOut?: () => void;
  onZoomReset?: () => void;
  /** The zoom buttons' tooltips, with the shortcuts of their commands. */
  tooltips?: { zoomOut: string; zoomReset: string; zoomIn: string };
  /** What the window says while a document opens; the counts are still the outgoing document's. */
  opening?: string | null;
}

/** Counts use the digit grouping of the user's locale. */
function CountGroup({ label, value }: { label: string; value: number }) {
  return (
    <div className="status-bar__group">
      <span>{label}</span> <strong className="status-bar__count">{value.toLocaleString()}</strong>
    </div>
  );
}

/** The bottom strip; it keeps no state so hiding and showing it never loses the zoom. */
export function StatusBar({ wordCount, charCount, zoom = 100, onZoomIn, onZoomOut, onZoomReset, tooltips, opening }: StatusBarProps) {
  return (
    <div className="status-bar">
      <CountGroup label="Words:" value={wordCount} />
      <CountGroup label="Chars:" value={charCount} />
      {opening && (
        <span className="status-bar__opening" role="status">
          {opening}
        </span>
      )}
      <div className="status-bar__spacer" />
      <div className="status-bar__zoom">
        <span>Zoom:</span>
        <button type="button" aria-label="Zoom out" title={tooltips?.zoomOut} onClick={onZoomOut}>
          {'\u2212'}
        </button>
        <button type="button" className="status-bar__zoom-readout" title={tooltips?.zoomReset} onClick={onZoomReset}>
          {`${zoom}%`}
        </button>
        <button type="button" aria-label="Zoom in" title={tooltips?.zoomIn} onClick={onZoomIn}>
          +
        </button>
      </div>
    </div>
  );
}
