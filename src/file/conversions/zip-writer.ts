import { crc32, layoutZip, ZIP_FLAG_UTF8_NAME, ZIP_METHOD_DEFLATED, ZIP_METHOD_STORED } from './zip';

/** One file of a zip package; `compress` asks for DEFLATE, otherwise the bytes are stored as they are. */
export interface ZipEntry {
  path: string;
  data: Uint8Array;
  compress: boolean;
}

/** Raw DEFLATE by the platform's compression stream, which runs natively and off the script thread. */
async function deflateRaw(data: Uint8Array): Promise<Uint8Array> {
  const input = new ReadableStream<Uint8Array>({
    start(controller) {
      controller.enqueue(data);
      controller.close();
    },
  });
  const reader = input.pipeThrough(new CompressionStream('deflate-raw')).getReader();
  const chunks: Uint8Array[] = [];
  let length = 0;
  for (let read = await reader.read(); !read.done; read = await reader.read()) {
    chunks.push(read.value);
    length += read.value.length;
  }
  const out = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.length;
  }
  return out;
}

function canDeflate(): boolean {
  try {
    new CompressionStream('deflate-raw');
    return true;
  } catch {
    return false;
  }
}

/** Date and time in the zip format's MS-DOS form. */
function dosDateTime(date: Date): { time: number; date: number } {
  return {
    time: (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1),
    date: (Math.max(date.getFullYear() - 1980, 0) << 9) | ((date.getMonth() + 1) << 5) | date.getDate(),
  };
}

/** A zip package of the entries, in their order. */
export async function writeZip(entries: readonly ZipEntry[], modified = new Date()): Promise<Uint8Array> {
  const deflate = canDeflate();
  const packed = await Promise.all(
    entries.map(async (entry) => {
      const compressed = deflate && entry.compress ? await deflateRaw(entry.data) : null;
      return { entry, body: compressed ?? entry.data, method: compressed ? ZIP_METHOD_DEFLATED : ZIP_METHOD_STORED };
    }),
  );
  const stamp = dosDateTime(modified);
  const zip = layoutZip(
    packed.map(({ entry, body, method }) => ({
      nameBytes: new TextEncoder().encode(entry.path),
      flags: ZIP_FLAG_UTF8_NAME,
      method,
      ...stamp,
      crc32: crc32(entry.data),
      packedSize: body.length,
      size: entry.data.length,
    })),
  );
  packed.forEach(({ body }, i) => zip.data[i].set(body));
  return zip.bytes;
}
