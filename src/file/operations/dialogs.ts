import { invoke } from '../../host/invoke';
import { FOLIRA_EXTENSION } from '../conversions/folira';
import { IMAGE_OPEN_FILTERS, IMAGE_SAVE_FILTERS, OPEN_FILTERS, SAVE_FILTERS } from './file-types';
import { getLastDir } from './host-commands';
import { joinPath } from './paths';

/** The document chosen in the open dialog, or null when cancelled. */
export async function pickDocumentToOpen(): Promise<string | null> {
  const dir = await getLastDir(FOLIRA_EXTENSION);
  const options = {
    multiple: false,
    directory: false,
    filters: OPEN_FILTERS,
    ...(dir ? { defaultPath: dir } : {}),
  };
  const chosen = await invoke<unknown>('plugin:dialog|open', { options });
  return typeof chosen === 'string' ? chosen : null;
}

/** The path chosen in the save dialog, or null when cancelled; the dialog starts in the own format's folder. */
export async function pickDocumentToSaveAs(defaultName: string): Promise<string | null> {
  const dir = await getLastDir(FOLIRA_EXTENSION);
  const options = { defaultPath: dir ? joinPath(dir, defaultName) : defaultName, filters: SAVE_FILTERS };
  const chosen = await invoke<unknown>('plugin:dialog|save', { options });
  return typeof chosen === 'string' ? chosen : null;
}

/** A picture file chosen to replace an image, or null when cancelled. */
export async function pickImageFile(): Promise<string | null> {
  const options = { multiple: false, directory: false, filters: IMAGE_OPEN_FILTERS };
  const chosen = await invoke<unknown>('plugin:dialog|open', { options });
  return typeof chosen === 'string' ? chosen : null;
}

/** Where to save an image, or null when cancelled; `defaultName` is a bare file name. */
export async function pickImageSavePath(defaultName: string): Promise<string | null> {
  const options = { defaultPath: defaultName, filters: IMAGE_SAVE_FILTERS };
  const chosen = await invoke<unknown>('plugin:dialog|save', { options });
  return typeof chosen === 'string' ? chosen : null;
}
