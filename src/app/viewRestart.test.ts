import { describe, expect, it, vi } from 'vitest';
import { takeViewRestart } from './viewRestart';

describe('takeViewRestart', () => {
  it.each([
    ['?view-restarted', true],
    ['?hold=1&view-restarted', true],
    ['', false],
    ['?hold=1', false],
  ])('%j is a restart: %s, and only a restart clears the address', (search, restarted) => {
    const history = { replaceState: vi.fn() };
    expect(takeViewRestart({ search, pathname: '/index.html' }, history)).toBe(restarted);
    expect(history.replaceState).toHaveBeenCalledTimes(restarted ? 1 : 0);
    if (restarted) expect(history.replaceState).toHaveBeenCalledWith(null, '', '/index.html');
  });
});
