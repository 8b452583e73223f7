import { invoke } from '../../host/invoke';
import { FOLIRA_EXTENSION } from '../conversions/folira';
import { IMAGE_SAVE_FILTERS } from './file-types';
import { DOCUMENT_FORMATS, IMAGE_OPEN_FILTERS, isWritableExtension, OPEN_FILTERS, SAVE_FILTERS, savedExtensionOf } from './formats';
import { getLastDir } from './host-commands';
import { getExtension, joinPath, withDefaultExtension } from './paths';

/** What the save dialog answers when asked to report its filter. */
interface SaveChoice {
  path: string;
  /** The filter selected when the user accepted, by its place in the filters given. */
  filter: number | null;
}

function isSaveChoice(value: unknown): value is SaveChoice {
  if (typeof value !== 'object' || value === null) return false;
  const { path, filter } = value as Partial<SaveChoice>;
  return typeof path === 'string' && (filter === null || typeof filter === 'number');
}

/**
 * A name typed without an extension the program saves ("Minutes 18.12", "scan.rtf") takes the selected
 * filter's, the own format's when that filter has none.
 */
function savePathOf(choice: SaveChoice): string {
  const extension = SAVE_FILTERS[choice.filter ?? 0]?.extensions[0];
  const added = extension && extension !== '*' ? extension : savedExtensionOf(DOCUMENT_FORMATS.folira);
  return withDefaultExtension(choice.path, added, isWritableExtension);
}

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

/**
 * The path chosen in the save dialog, or null when cancelled. The dialog starts in `folder`, the open
 * document's, else in the own format's last folder, with the filter of the proposed name's format selected.
 * The page asks before a file is replaced, since only it knows the name finally written.
 */
export async function pickDocumentToSaveAs(defaultName: string, folder = ''): Promise<string | null> {
  const dir = folder || (await getLastDir(FOLIRA_EXTENSION));
  const proposedFilter = SAVE_FILTERS.findIndex((filter) => filter.extensions.includes(getExtension(defaultName)));
  const options = {
    defaultPath: dir ? joinPath(dir, defaultName) : defaultName,
    filters: SAVE_FILTERS,
    reportFilter: true,
    confirmOverwrite: false,
    ...(proposedFilter >= 0 ? { selectedFilter: proposedFilter } : {}),
  };
  const chosen = await invoke<unknown>('plugin:dialog|save', { options });
  if (typeof chosen === 'string') return savePathOf({ path: chosen, filter: null });
  return isSaveChoice(chosen) ? savePathOf(chosen) : null;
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
