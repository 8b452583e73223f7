/** One file of a zip package; `compress` asks for DEFLATE, otherwise the bytes are stored as they are. */
export interface ZipEntry {
  path: string;
  data: Uint8Array;
  compress: boolean;
}

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

export function crc32(data: Uint8Array): number {
  let crc = 0xffffffff;
  for (let i = 0; i < data.length; i++) crc = CRC_TABLE[(crc ^ data[i]) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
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

const UTF8_NAMES = 0x0800;

/** A zip package of the entries, in their order. */
export async function writeZip(entries: readonly ZipEntry[], modified = new Date()): Promise<Uint8Array> {
  const deflate = canDeflate();
  const packed = await Promise.all(
    entries.map(async (entry) => {
      const compressed = deflate && entry.compress ? await deflateRaw(entry.data) : null;
      return {
        name: new TextEncoder().encode(entry.path),
        method: compressed ? 8 : 0,
        body: compressed ?? entry.data,
        size: entry.data.length,
        crc: crc32(entry.data),
      };
    }),
  );
  const stamp = dosDateTime(modified);
  const localSize = packed.reduce((sum, file) => sum + 30 + file.name.length + file.body.length, 0);
  const centralSize = packed.reduce((sum, file) => sum + 46 + file.name.length, 0);
  if (localSize + centralSize > 0xffffffff || packed.length > 0xffff) throw new Error('The package is too large to zip');
  const out = new Uint8Array(localSize + centralSize + 22);
  const view = new DataView(out.buffer);
  const offsets: number[] = [];
  let at = 0;
  const header = (file: (typeof packed)[number], central: boolean) => {
    view.setUint32(at, central ? 0x02014b50 : 0x04034b50, true);
    at += 4;
    if (central) {
      view.setUint16(at, 20, true);
      at += 2;
    }
    for (const value of [20, UTF8_NAMES, file.method, stamp.time, stamp.date]) {
      view.setUint16(at, value, true);
      at += 2;
    }
    view.setUint32(at, file.crc, true);
    view.setUint32(at + 4, file.body.length, true);
    view.setUint32(at + 8, file.size, true);
    view.setUint16(at + 12, file.name.length, true);
    view.setUint16(at + 14, 0, true);
    at += 16;
  };
  packed.forEach((file) => {
    offsets.push(at);
    header(file, false);
    out.set(file.name, at);
    at += file.name.length;
    out.set(file.body, at);
    at += file.body.length;
  });
  const centralStart = at;
  packed.forEach((file, index) => {
    header(file, true);
    // Comment length, disk number, internal and external attributes, then where the file's header is.
    view.setUint16(at, 0, true);
    view.setUint16(at + 2, 0, true);
    view.setUint16(at + 4, 0, true);
    view.setUint32(at + 6, 0, true);
    view.setUint32(at + 10, offsets[index], true);
    at += 14;
    out.set(file.name, at);
    at += file.name.length;
  });
  view.setUint32(at, 0x06054b50, true);
  view.setUint16(at + 8, packed.length, true);
  view.setUint16(at + 10, packed.length, true);
  view.setUint32(at + 12, at - centralStart, true);
  view.setUint32(at + 16, centralStart, true);
  return out;
}
