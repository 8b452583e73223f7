import type { CSSProperties } from 'react';
import { DESTRUCTIVE_COLOR } from './dialogs';

export interface ErrorBannerProps {
  message: string;
  /** The banner keeps clear of the status bar while it is shown. */
  statusBarVisible: boolean;
  onDismiss: () => void;
}

const bannerStyle: CSSProperties = {
  position: 'fixed',
  left: 8,
  right: 8,
  padding: '10px 14px',
  background: 'var(--folira-surface)',
  border: `1px solid ${DESTRUCTIVE_COLOR}`,
  borderRadius: 4,
  color: 'var(--folira-text)',
  fontSize: 12,
  zIndex: 9000,
  display: 'flex',
  alignItems: 'center',
  gap: 12,
};

const dismissStyle: CSSProperties = {
  marginLeft: 'auto',
  appearance: 'none',
  background: 'transparent',
  border: '1px solid var(--folira-border)',
  color: 'var(--folira-text-dim)',
  padding: '2px 8px',
  borderRadius: 3,
  cursor: 'pointer',
};

/** The last failure of a document flow; it stays until dismissed. */
export function ErrorBanner({ message, statusBarVisible, onDismiss }: ErrorBannerProps) {
  return (
    <div className="error-banner" role="alert" aria-live="polite" style={{ ...bannerStyle, bottom: statusBarVisible ? 32 : 8 }}>
      <span>{message}</span>
      <button type="button" style={dismissStyle} onClick={onDismiss}>
        Dismiss
      </button>
    </div>
  );
}
