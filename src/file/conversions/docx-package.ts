import type * as Docx from 'docx';
import type { DocxBuilders } from './docx-builders';
import { sameBytes } from './same-bytes';
import { writeZip } from './zip-writer';

type PackageFiles = Iterable<[string, string | ArrayBufferView | ArrayBuffer]>;
interface PackageCompiler {
  compile(file: Docx.File, prettify: undefined, overrides: []): PackageFiles;
}

/** Media types whose bytes are compressed already: DEFLATE gains nothing on them. */
const COMPRESSED_MEDIA = /^word\/media\/.*\.(png|jpe?g|gif)$/i;

function bytesOf(data: string | ArrayBufferView | ArrayBuffer): Uint8Array {
  if (typeof data === 'string') return new TextEncoder().encode(data);
  if (ArrayBuffer.isView(data)) return new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
  return new Uint8Array(data);
}

export interface DocxPackager {
  /** The builders to walk the document with. */
  builders: DocxBuilders;
  /** The .docx file of a document built with those builders. */
  pack(document: Docx.File): Promise<Uint8Array>;
}

/**
 * The library names each picture after a hash of its bytes, which its script implementation takes
 * seconds over for a few megabytes, and packs with a script DEFLATE that also recompresses the pictures.
 * So pictures enter the document as small stand-ins (equal pictures share one), the library writes
 * the package's parts, and the real bytes take the stand-ins' places in a package zipped here: the XML
 * deflated by the platform, the pictures stored as they are.
 */
export function docxPackager(b: DocxBuilders): DocxPackager {
  const compiler = (b.Packer as unknown as { compiler?: Partial<PackageCompiler> }).compiler;
  if (typeof compiler?.compile !== 'function') {
    return { builders: b, pack: async (document) => new Uint8Array(await b.Packer.pack(document, 'uint8array')) };
  }
  const compile = compiler.compile.bind(compiler) as PackageCompiler['compile'];
  const pictureOf = new Map<Uint8Array, Uint8Array>();
  const standInsBySize = new Map<number, Array<{ picture: Uint8Array; standIn: Uint8Array }>>();
  const standIn = (picture: Uint8Array): Uint8Array => {
    const sameSize = standInsBySize.get(picture.length) ?? [];
    standInsBySize.set(picture.length, sameSize);
    const known = sameSize.find((entry) => sameBytes(entry.picture, picture));
    if (known) return known.standIn;
    const mark = new TextEncoder().encode(`folira-picture-${pictureOf.size}`);
    sameSize.push({ picture, standIn: mark });
    pictureOf.set(mark, picture);
    return mark;
  };
  type ImageOptions = ConstructorParameters<DocxBuilders['ImageRun']>[0];
  class StandInImageRun extends b.ImageRun {
    constructor(options: ImageOptions) {
      const data = options.data;
      super(data instanceof Uint8Array ? ({ ...options, data: standIn(data) } as ImageOptions) : options);
    }
  }
  return {
    builders: { ...b, ImageRun: StandInImageRun },
    pack: (document) =>
      writeZip(
        Array.from(compile(document, undefined, []), ([path, data]) => {
          const picture = pictureOf.get(data as Uint8Array);
          return picture
            ? { path, data: picture, compress: !COMPRESSED_MEDIA.test(path) }
            : { path, data: bytesOf(data), compress: true };
        }),
      ),
  };
}
