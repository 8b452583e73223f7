/**
 * Pictures whose address leads off the machine are not fetched when a document shows them: a fetch tells the
 * picture's server when and where the document was read. Each waits as a placeholder until the user chooses
 * to load the pictures of that document; the document itself keeps every address as it stands.
 */

/** Drawn in a picture's place while it waits: an outline of a picture, from no address but itself. */
export const REMOTE_PICTURE_PLACEHOLDER =
  'data:image/svg+xml,' +
  encodeURIComponent(
    '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">' +
      '<rect x="1" y="1" width="46" height="46" rx="3" fill="#8882" stroke="#888" stroke-dasharray="4 3"/>' +
      '<path d="M10 36l9-11 7 8 5-6 7 9z" fill="#888"/><circle cx="32" cy="16" r="4" fill="#888"/></svg>',
  );

/** Whether drawing the address would fetch it from elsewhere: anything but the document's own bytes or the application's files. */
export function isRemoteAddress(src: string): boolean {
  if (src === '') return false;
  let url: URL;
  try {
    url = new URL(src, document.baseURI);
  } catch {
    return false; // no address the browser view could fetch either
  }
  if (url.protocol === 'data:' || url.protocol === 'blob:') return false;
  return !(url.protocol === location.protocol && url.host === location.host);
}

/** A picture from elsewhere as the page shows it: its own address, or the placeholder. */
export interface RemoteView {
  show(): void;
  hide(): void;
}

/** The remote pictures of the document an editor holds, and whether the user let them load. */
export class RemotePictures {
  private allowed = false;
  private dismissed = false;
  /** Every remote picture on the page; each shows its own address exactly while `allowed`. */
  private readonly views = new Set<RemoteView>();
  private readonly listeners = new Set<() => void>();

  /** A remote picture put on the page: it shows at once once the user let this document's pictures load. */
  attach(view: RemoteView): () => void {
    if (this.allowed) view.show();
    this.views.add(view);
    if (!this.allowed) this.changed();
    return () => {
      if (this.views.delete(view)) this.changed();
    };
  }

  /** Pictures of this document waiting, while the user has neither loaded them nor put the question aside. */
  get asking(): boolean {
    return this.waitingCount > 0 && !this.dismissed;
  }

  get waitingCount(): number {
    return this.allowed ? 0 : this.views.size;
  }

  /** Whether a picture at this address waits for the user's choice: nothing may fetch it until then. */
  waits(src: string): boolean {
    return !this.allowed && isRemoteAddress(src);
  }

  /** The user's choice: every remote picture of this document loads, now and as it is added. */
  load(): void {
    if (!this.allowed) {
      this.allowed = true;
      for (const view of this.views) view.show();
    }
    this.changed();
  }

  /** The user put the question aside: the pictures keep waiting, and nothing asks again for this document. */
  dismiss(): void {
    this.dismissed = true;
    this.changed();
  }

  /**
   * Another document takes the editor's place: its pictures wait for a choice of their own, also those whose
   * place the editor keeps because the new document holds them too.
   */
  newDocument(): void {
    if (this.allowed) for (const view of this.views) view.hide();
    this.allowed = false;
    this.dismissed = false;
    this.changed();
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private changed(): void {
    for (const listener of this.listeners) listener();
  }
}
