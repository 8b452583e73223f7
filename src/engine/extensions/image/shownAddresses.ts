/**
 * The addresses the page draws pictures from. A picture travels in the document as a data
 * address of about a megabyte, which the browser view parses whole each time an image element
 * is given it (about 10 ms per megabyte, on the page's thread). Large ones are drawn from a
 * blob address of the same bytes instead, made once and shared by every image showing them;
 * the document itself keeps the data address.
 */

/** Data addresses shorter than this are drawn as they are: parsing them costs next to nothing. */
export const BLOB_FROM_LENGTH = 64 * 1024;

const BASE64_DATA = /^data:([^,;]*)((?:;[^,;]*)*);base64,/i;

interface Shown {
  address: string;
  users: number;
}

const shown = new Map<string, Shown>();

function decodeBase64(text: string): Uint8Array | null {
  const fromBase64 = (Uint8Array as unknown as { fromBase64?: (text: string) => Uint8Array }).fromBase64;
  try {
    if (fromBase64) return fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  } catch {
    return null;
  }
}

/** A blob address holding the bytes of a Base64 data address, or null for any other address. */
function blobAddressFor(src: string): string | null {
  const head = BASE64_DATA.exec(src.slice(0, 256));
  if (!head || typeof URL.createObjectURL !== 'function') return null;
  const bytes = decodeBase64(src.slice(head[0].length));
  if (!bytes) return null;
  return URL.createObjectURL(new Blob([bytes as BlobPart], { type: head[1] || 'text/plain' }));
}

/** The address to draw `src` from; each call must be matched by one `releaseShownAddress(src)`. */
export function holdShownAddress(src: string): string {
  if (src.length < BLOB_FROM_LENGTH) return src;
  let entry = shown.get(src);
  if (!entry) {
    entry = { address: blobAddressFor(src) ?? src, users: 0 };
    shown.set(src, entry);
  }
  entry.users += 1;
  return entry.address;
}

/**
 * Lets go of an address from `holdShownAddress`. The blob goes a task later if nobody took it
 * up again meanwhile, as an editor update may drop an image and draw it anew in one go.
 */
export function releaseShownAddress(src: string): void {
  const entry = shown.get(src);
  if (!entry) return;
  entry.users -= 1;
  if (entry.users > 0) return;
  setTimeout(() => {
    if (entry.users > 0 || shown.get(src) !== entry) return;
    shown.delete(src);
    if (entry.address !== src) URL.revokeObjectURL(entry.address);
  }, 0);
}
