import { Component, Suspense, useEffect, type ReactNode } from 'react';

export interface LazyPartProps {
  children: ReactNode;
  /** Told once when the part fails to load or render. */
  onError: (error: unknown) => void;
  /** Told once the part is in the page (or has failed). */
  onShown?: () => void;
}

/**
 * A part of the window whose code comes in a chunk of its own: nothing stands in for it while it loads,
 * and a part that fails to load is left out and reported rather than taking the editor down with it.
 */
export function LazyPart({ children, onError, onShown }: LazyPartProps) {
  const reportFailure = (error: unknown) => {
    onError(error);
    onShown?.();
  };
  return (
    <FailureBoundary onError={reportFailure}>
      <Suspense fallback={null}>
        {children}
        {onShown && <Shown onShown={onShown} />}
      </Suspense>
    </FailureBoundary>
  );
}

/** Committed together with the part's content, once all of it has loaded. */
function Shown({ onShown }: { onShown: () => void }) {
  useEffect(() => onShown(), []);
  return null;
}

class FailureBoundary extends Component<{ children: ReactNode; onError: (error: unknown) => void }, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: unknown) {
    this.props.onError(error);
  }

  render() {
    return this.state.failed ? null : this.props.children;
  }
}
