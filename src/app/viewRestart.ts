/**
 * The host loads the page again, with this flag in its address, when the view's page process ended
 * unexpectedly: the page starts afresh, untitled, and says what was lost.
 */
export const VIEW_RESTARTED_FLAG = 'view-restarted';
export const VIEW_RESTARTED_MESSAGE = 'The view restarted after a failure. Unsaved changes were lost.';

/** Whether this page is such a restart; the flag is then taken out of the address, so a later reload is plain. */
export function takeViewRestart(location: Pick<Location, 'search' | 'pathname'> = window.location,
                                history: Pick<History, 'replaceState'> = window.history): boolean {
  if (!new URLSearchParams(location.search).has(VIEW_RESTARTED_FLAG)) return false;
  history.replaceState(null, '', location.pathname);
  return true;
}
