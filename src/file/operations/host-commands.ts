import { invoke } from '../../host/invoke';

/** One entry of the host's recent-files list. */
export interface RecentEntry {
  path: string;
  ts: string;
}

export function getRecentFiles(): Promise<RecentEntry[]> {
  return invoke<RecentEntry[]>('recent_files_get');
}

export function addRecentFile(path: string): Promise<RecentEntry[]> {
  return invoke<RecentEntry[]>('recent_files_add', { path });
}

export function removeRecentFile(path: string): Promise<RecentEntry[]> {
  return invoke<RecentEntry[]>('recent_files_remove', { path });
}

export async function clearRecentFiles(): Promise<void> {
  await invoke<null>('recent_files_clear');
}

export async function setCurrentPath(path: string | null): Promise<void> {
  await invoke<null>('set_current_path', { path });
}

export function getCurrentPath(): Promise<string | null> {
  return invoke<string | null>('get_current_path');
}

/** The remembered folder for a file type; null when none is stored or the lookup fails. */
export async function getLastDir(extension: string): Promise<string | null> {
  try {
    const dir = await invoke<string | null>('last_dir_get', { extension });
    return typeof dir === 'string' ? dir : null;
  } catch {
    return null;
  }
}

/** Bookkeeping only: failures are ignored and an empty folder is not sent. */
export async function rememberLastDir(extension: string, dir: string): Promise<void> {
  if (dir === '') return;
  try {
    await invoke<null>('last_dir_set', { extension, dir });
  } catch {
    // The remembered folder is a convenience; losing it is harmless.
  }
}

export function readFoliraFile(path: string): Promise<string> {
  return invoke<string>('read_folira_file', { path });
}

export function readTextFile(path: string): Promise<string> {
  return invoke<string>('read_text_file', { path });
}

export function readDocxFile(path: string): Promise<number[]> {
  return invoke<number[]>('read_docx_file', { path });
}

export function readImageFile(path: string): Promise<number[]> {
  return invoke<number[]>('read_image_file', { path });
}

export async function writeFoliraFile(path: string, contents: string): Promise<void> {
  await invoke<null>('write_folira_file', { path, contents });
}

export async function writeTextFile(path: string, contents: string): Promise<void> {
  await invoke<null>('write_text_file', { path, contents });
}

/** Bytes cross the bridge as a plain array of numbers 0 to 255. */
export async function writeDocxFile(path: string, contents: Uint8Array): Promise<void> {
  await invoke<null>('write_docx_file', { path, contents: Array.from(contents) });
}

export function pathExists(path: string): Promise<boolean> {
  return invoke<boolean>('path_exists', { path });
}

/** Hands an http, https, mailto or file address to the desktop's handler for it. */
export async function openUrl(url: string): Promise<void> {
  await invoke<null>('open_url', { url });
}
