/** A developer aid that ships: keeps the splash up so it can be looked at. */
export const SPLASH_HOLD_MS = 8000;
export const SPLASH_HOLD_KEY = '__qiro_folira_hold';

/** On with "?hold=1" in the page address, or "1" stored under the hold key; a storage that throws counts as off. */
export function readSplashHold(location: Pick<Location, 'search'> = window.location): boolean {
  if (new URLSearchParams(location.search).get('hold') === '1') return true;
  try {
    return window.localStorage.getItem(SPLASH_HOLD_KEY) === '1';
  } catch {
    return false;
  }
}
