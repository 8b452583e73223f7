// The memory of the browser view's web process, read from /proc: the page's
// scripts, documents and images live there.

import { readFileSync, readdirSync, writeFileSync } from 'node:fs';

/** The web processes started for the launch whose home folder is `home`. */
export function webProcessIds(home) {
  return readdirSync('/proc').filter((entry) => {
    if (!/^\d+$/.test(entry)) return false;
    try {
      return (
        readFileSync(`/proc/${entry}/comm`, 'utf8').startsWith('WebKitWebProces') &&
        readFileSync(`/proc/${entry}/environ`, 'utf8').split('\0').includes(`HOME=${home}`)
      );
    } catch {
      return false; // gone meanwhile, or not ours to read
    }
  });
}

/** The highest resident memory of a process since it started or since `resetPeak`, in bytes. */
export function peakResidentBytes(pid) {
  const line = readFileSync(`/proc/${pid}/status`, 'utf8').match(/^VmHWM:\s+(\d+) kB$/m);
  return Number(line[1]) * 1024;
}

/** Starts a fresh peak from the process's present resident memory. */
export function resetPeak(pid) {
  writeFileSync(`/proc/${pid}/clear_refs`, '5');
}
