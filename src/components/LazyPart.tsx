import { Component, createElement, lazy, Suspense, useEffect, type ComponentType, type ReactNode } from 'react';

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
 * Once its children are gone (a dialog closed) the failure is forgotten, so the next showing tries again.
 */
export function LazyPart({ children, onError, onShown }: LazyPartProps) {
  const reportFailure = (error: unknown) => {
    onError(error);
    onShown?.();
  };
  return (
    <FailureBoundary onError={reportFailure} putAway={children === null || children === undefined || children === false}>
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

/** How many failed parts have been put away so far: a load that failed before may be tried again. */
let partsPutAway = 0;

class FailureBoundary extends Component<{ children: ReactNode; putAway: boolean; onError: (error: unknown) => void }, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  static getDerivedStateFromProps(props: { putAway: boolean }, state: { failed: boolean }) {
    if (!props.putAway) return null;
    if (state.failed) partsPutAway += 1;
    return { failed: false };
  }

  componentDidCatch(error: unknown) {
    this.props.onError(error);
  }

  render() {
    return this.state.failed ? null : this.props.children;
  }
}

/**
 * A component whose code `load` brings. Unlike React's own lazy component, which keeps a failed load for
 * good, a failed load is tried again once the part that failed has been put away (a dialog closed), the
 * next time it is shown; never over and over while it stays shown.
 */
export function lazyRetrying(load: () => Promise<ComponentType<object>>): ComponentType<object> {
  let failedIn: number | null = null;
  const attempt = () =>
    lazy(() =>
      load().then(
        (component) => ({ default: component }),
        (error: unknown) => {
          failedIn = partsPutAway;
          throw error;
        },
      ),
    );
  let pending = attempt();
  return function Retrying(props: object) {
    if (failedIn !== null && failedIn !== partsPutAway) {
      failedIn = null;
      pending = attempt();
    }
    return createElement(pending, props);
  };
}
