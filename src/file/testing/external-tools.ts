/// <reference types="node" />
// Runs LibreOffice and pandoc for the interoperability tests. Both are
// installed by the Makefile; a missing tool fails the test with a clear message.
import { execFile } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

export const EXTERNAL_TOOL_TIMEOUT_MS = 180_000;

// Export character background as Word highlighting, as a user would tick it in the options.
const LIBREOFFICE_SETTINGS = `<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Filter/Microsoft/Export"><prop oor:name="CharBackgroundToHighlighting" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
`;

export function makeTempDir(prefix: string): string {
  return mkdtempSync(join(tmpdir(), `folira-${prefix}-`));
}

export function removeTempDir(dir: string | undefined): void {
  if (dir) rmSync(dir, { recursive: true, force: true });
}

async function runTool(command: string, args: string[], cwd: string): Promise<string> {
  try {
    const { stdout } = await run(command, args, { cwd, timeout: EXTERNAL_TOOL_TIMEOUT_MS, maxBuffer: 256 * 1024 * 1024 });
    return stdout;
  } catch (error) {
    const code = (error as NodeJS.ErrnoException).code;
    if (code === 'ENOENT') throw new Error(`${command} is not installed (make deps installs it)`);
    throw error;
  }
}

/**
 * Converts `input` with LibreOffice headless into `outDir`, using a profile of
 * its own so runs never share or disturb a user's profile.
 */
export async function libreOfficeConvert(input: string, target: string, outDir: string): Promise<void> {
  const profile = makeTempDir('lo-profile');
  mkdirSync(join(profile, 'user'), { recursive: true });
  writeFileSync(join(profile, 'user', 'registrymodifications.xcu'), LIBREOFFICE_SETTINGS);
  try {
    await runTool(
      'soffice',
      [`-env:UserInstallation=file://${profile}`, '--headless', '--norestore', '--convert-to', target, '--outdir', outDir, input],
      outDir,
    );
  } finally {
    removeTempDir(profile);
  }
}

export function pandoc(args: string[], cwd: string): Promise<string> {
  return runTool('pandoc', args, cwd);
}
