// Thin wrappers over the host's own commands; names, keys and answer forms
// follow the host's command manifest (src/host/commands.ts).
import { callHost, callHostForBytes, type RecentEntry } from '../../host/commands';

export type { RecentEntry };

export function getRecentFiles(): Promise<RecentEntry[]> {
  return callHost('recent_files_get') as Promise<RecentEntry[]>;
}

export function addRecentFile(path: string): Promise<RecentEntry[]> {
  return callHost('recent_files_add', { path }) as Promise<RecentEntry[]>;
}

export function removeRecentFile(path: string): Promise<RecentEntry[]> {
  return callHost('recent_files_remove', { path }) as Promise<RecentEntry[]>;
}

export async function clearRecentFiles(): Promise<void> {
  await callHost('recent_files_clear');
}

export async function setCurrentPath(path: string | null): Promise<void> {
  await callHost('set_current_path', { path });
}

export function getCurrentPath(): Promise<string | null> {
  return callHost('get_current_path') as Promise<string | null>;
}

/** The remembered folder for a file type; null when none is stored or the lookup fails. */
export async function getLastDir(extension: string): Promise<string | null> {
  try {
    const dir = await callHost('last_dir_get', { extension });
    return typeof dir === 'string' ? dir : null;
  } catch {
    return null;
  }
}

/** Bookkeeping only: failures are ignored and an empty folder is not sent. */
export async function rememberLastDir(extension: string, dir: string): Promise<void> {
  if (dir === '') return;
  try {
    await callHost('last_dir_set', { extension, dir });
  } catch {
    // The remembered folder is a convenience; losing it is harmless.
  }
}

export function readFoliraFile(path: string): Promise<string> {
  return callHost('read_folira_file', { path }) as Promise<string>;
}

/** The bytes arrive as one Uint8Array: no plain array of numbers is built on the way in. */
export function readDocxFile(path: string): Promise<Uint8Array> {
  return callHostForBytes('read_docx_file', { path });
}

/**
 * A text document's bytes (Markdown, plain text, RTF), which the page decodes itself: the host's text
 * read takes UTF-8 only, and these come in other encodings too. The host's byte read serves any file.
 */
export const readTextDocumentFile = readDocxFile;

export function readImageFile(path: string): Promise<Uint8Array> {
  return callHostForBytes('read_image_file', { path });
}

export async function writeFoliraFile(path: string, contents: string): Promise<void> {
  await callHost('write_folira_file', { path, contents });
}

export async function writeTextFile(path: string, contents: string): Promise<void> {
  await callHost('write_text_file', { path, contents });
}

/** The bytes travel raw; no copy into a plain array is needed on the way out. */
export async function writeDocxFile(path: string, contents: Uint8Array): Promise<void> {
  await callHost('write_docx_file', { path, contents });
}

export function pathExists(path: string): Promise<boolean> {
  return callHost('path_exists', { path }) as Promise<boolean>;
}

/** Hands an http, https, mailto or file address to the desktop's handler for it. */
export async function openUrl(url: string): Promise<void> {
  await callHost('open_url', { url });
}
