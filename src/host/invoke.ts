// The one page-side gateway to the native host. The host injects
// `window.__FOLIRA__.core` into every page; everything in the interface that
// needs the host goes through `invoke`.

export type InvokeArgs = Record<string, unknown>;

/**
 * `answer: 'bytes'` asks for a byte answer as a Uint8Array instead of the default plain array of
 * numbers: for callers that only want the bytes, it saves the page building a huge array.
 */
export interface InvokeOptions {
  answer?: 'bytes';
}

export interface FoliraCore {
  invoke<T>(name: string, args?: InvokeArgs, options?: InvokeOptions): Promise<T>;
}

declare global {
  interface Window {
    __FOLIRA__?: { core: FoliraCore };
  }
}

/** Calls a host command; rejects with the host's plain error text. */
export function invoke(name: string, args: InvokeArgs, options: { answer: 'bytes' }): Promise<Uint8Array>;
export function invoke<T>(name: string, args?: InvokeArgs): Promise<T>;
export function invoke<T>(name: string, args: InvokeArgs = {}, options?: InvokeOptions): Promise<T> {
  const core = window.__FOLIRA__?.core;
  if (!core) return Promise.reject('the native host is not available');
  return options ? core.invoke<T>(name, args, options) : core.invoke<T>(name, args);
}

/** Whether the page runs inside the native host (false in unit tests and a plain browser). */
export function hasHost(): boolean {
  return window.__FOLIRA__?.core !== undefined;
}
