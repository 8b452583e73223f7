/**
 * Why a part's data would not unpack into the room its directory declares:
 * `overflow` when it holds more, `short` when less, `corrupt` when it is not valid compressed data.
 */
export class InflateError extends Error {
  constructor(
    readonly fault: 'overflow' | 'short' | 'corrupt',
    detail: string,
  ) {
    super(detail);
    this.name = 'InflateError';
  }
}

/**
 * Unpacks raw DEFLATE data into `target`, which must be filled exactly.
 * The unpacking stops as soon as the output would pass the target's length,
 * so a part that lies about its size never takes more memory than it declared.
 */
export async function inflateRawInto(compressed: Uint8Array, target: Uint8Array): Promise<void> {
  if (compressed.length === 0 && target.length === 0) return;
  const reader = slices(compressed).pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  let filled = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (filled + value.length > target.length) {
        throw new InflateError('overflow', `holds more than the ${target.length} bytes it declares`);
      }
      target.set(value, filled);
      filled += value.length;
    }
  } catch (error) {
    await reader.cancel().catch(() => undefined);
    if (error instanceof InflateError) throw error;
    throw new InflateError('corrupt', error instanceof Error ? error.message : String(error));
  }
  if (filled !== target.length) {
    throw new InflateError('short', `holds ${filled} of the ${target.length} bytes it declares`);
  }
}

// DEFLATE expands at most about 1,032 times: small input slices keep each output chunk small too.
const SLICE_BYTES = 16 * 1024;

function slices(bytes: Uint8Array): ReadableStream<Uint8Array> {
  let at = 0;
  return new ReadableStream<Uint8Array>(
    {
      pull(controller) {
        if (at >= bytes.length) {
          controller.close();
          return;
        }
        controller.enqueue(bytes.slice(at, at + SLICE_BYTES));
        at += SLICE_BYTES;
      },
    },
    { highWaterMark: 0 },
  );
}
