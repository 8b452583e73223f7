// How long a process's main loop goes without waiting for events. A GLib loop waits in poll(); the time
// between one poll's return and the next poll's call is the loop busy with one batch of work, unable
// to answer anything else. `perf trace` records those calls with little cost (root, or a permissive
// perf_event_paranoid); where it cannot run, no figure is given.
import { spawn, spawnSync } from 'node:child_process';
import { createInterface } from 'node:readline';

const POLL_LINE = /^\s*([\d.]+) \(\s*([\d.]+) ms\): poll\(/;

/** Milliseconds on the clock `perf trace -T` prints (the monotonic clock). */
export function monotonicMs() {
  return Number(process.hrtime.bigint()) / 1e6;
}

/**
 * Starts watching thread `tid`; resolves once the watch is in place, or to null where `perf trace` is
 * unavailable. `longestHold(from, to)` is the longest stretch between two polls that overlaps that
 * span of the monotonic clock.
 */
export async function watchMainLoop(tid) {
  if (spawnSync('perf', ['trace', '-e', 'poll', '--', 'true'], { stdio: 'ignore' }).status !== 0) return null;
  const perf = spawn('perf', ['trace', '-T', '-t', String(tid), '-e', 'poll'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const holds = [];
  let lastReturn = null;
  const onLine = (line) => {
    const match = POLL_LINE.exec(line);
    if (!match) return;
    const called = Number(match[1]);
    if (lastReturn !== null && called > lastReturn) holds.push([lastReturn, called]);
    lastReturn = called + Number(match[2]);
  };
  createInterface({ input: perf.stdout }).on('line', onLine);
  createInterface({ input: perf.stderr }).on('line', onLine);
  const exited = new Promise((resolve) => perf.on('exit', resolve));
  // perf needs a moment to attach; a loop at rest polls rarely, so there is nothing to wait for.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  return {
    longestHold(from, to) {
      let longest = 0;
      for (const [start, end] of holds) if (end > from && start < to) longest = Math.max(longest, end - start);
      return longest;
    },
    async stop() {
      perf.kill('SIGINT');
      await exited;
    },
  };
}
