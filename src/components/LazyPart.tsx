import { Component, Suspense, type ReactNode } from 'react';

export interface LazyPartProps {
  children: ReactNode;
  /** Told once when the part fails to load or render. */
  onError: (error: unknown) => void;
}

/**
 * A part of the window whose code comes in a chunk of its own: nothing stands in for it while it loads,
 * and a part that fails to load is left out and reported rather than taking the editor down with it.
 */
export function LazyPart({ children, onError }: LazyPartProps) {
  return (
    <FailureBoundary onError={onError}>
      <Suspense fallback={null}>{children}</Suspense>
    </FailureBoundary>
  );
}

class FailureBoundary extends Component<LazyPartProps, { failed: boolean }> {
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
