const SEPARATORS = /[\\/]/;

function lastSeparatorIndex(path: string): number {
  return Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
}

/** Lower case, without the dot; separators are not looked at. */
export function getExtension(path: string): string {
  const dot = path.lastIndexOf('.');
  return dot < 0 ? '' : path.slice(dot + 1).toLowerCase();
}

export function basenameOf(path: string): string {
  return path.slice(lastSeparatorIndex(path) + 1);
}

/** The base name before its last full stop, unless that stop begins the name. */
export function basenameNoExt(path: string): string {
  const name = basenameOf(path);
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

export function dirnameOf(path: string): string {
  const index = lastSeparatorIndex(path);
  return index < 0 ? '' : path.slice(0, index);
}

/** Joins with a backslash when the folder has one anywhere, else with a forward slash. */
export function joinPath(dir: string, name: string): string {
  if (dir === '') return name;
  const separator = dir.includes('\\') ? '\\' : '/';
  const trimmed = SEPARATORS.test(dir.slice(-1)) ? dir.slice(0, -1) : dir;
  return `${trimmed}${separator}${name}`;
}

export function buildTitle(filePath: string | null | undefined, dirty: boolean): string {
  const name = filePath ? basenameNoExt(filePath) : 'Untitled';
  return `${name}${dirty ? ' \u2022' : ''} \u2014 QIRO Folira`;
}

/**
 * The path with `.extension` after its file name, unless the name already ends in an extension that
 * `isOwn` accepts; a lone final dot is dropped first, and a dot that starts the name begins no extension.
 */
export function withDefaultExtension(path: string, extension: string, isOwn: (extension: string) => boolean): string {
  const name = basenameOf(path);
  const dot = name.lastIndexOf('.');
  if (dot > 0 && dot < name.length - 1 && isOwn(name.slice(dot + 1))) return path;
  const stem = dot > 0 && dot === name.length - 1 ? path.slice(0, -1) : path;
  return `${stem}.${extension}`;
}
