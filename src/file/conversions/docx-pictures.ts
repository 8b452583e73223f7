import type { Paragraph } from 'docx';
import { attrOf, type DocNode } from './document-tree';
import { base64ToBytes } from './base64';
import type { DocxBuilders, InlineItem } from './docx-builders';
import type { alignmentOf } from './docx-runs';
import { fitToTextWidth } from './docx-page';
import { readImageDimensions, type PixelSize } from './image-dimensions';

export const IMAGE_PLACEHOLDER = '[image]';

const DATA_URL_HEADER = /^data:image\/(\w+);base64$/;
const WRITABLE_TYPES = new Set(['png', 'jpg', 'jpeg', 'gif', 'bmp']);

type Picture =
  | { kind: 'none' }
  | { kind: 'placeholder' }
  | { kind: 'image'; type: 'png' | 'jpg' | 'gif' | 'bmp'; data: Uint8Array; natural?: PixelSize };

/** What an image node's src gives: nothing, a placeholder, or a writable picture. */
function readPicture(node: DocNode): Picture {
  const src = attrOf(node, 'src');
  if (typeof src !== 'string' || src === '') return { kind: 'none' };
  if (!src.startsWith('data:')) return { kind: 'placeholder' };
  const comma = src.indexOf(',');
  const header = comma < 0 ? null : DATA_URL_HEADER.exec(src.slice(0, comma));
  if (!header) return { kind: 'placeholder' };
  const type = header[1].toLowerCase();
  if (!WRITABLE_TYPES.has(type)) return { kind: 'placeholder' };
  // Undecodable data ends the export with the decoder's error.
  const data = base64ToBytes(src.slice(comma + 1));
  return {
    kind: 'image',
    type: type === 'jpeg' ? 'jpg' : (type as 'png' | 'jpg' | 'gif' | 'bmp'),
    data,
    natural: readImageDimensions(data, type),
  };
}

function sizeAttr(node: DocNode, name: string): number | undefined {
  const value = attrOf(node, name);
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : undefined;
}

/**
 * The written size in pixels: the node's width and height where set, the
 * header's size where not (a single set side keeps the picture's
 * proportions), else the fallback.
 */
function pictureSize(node: DocNode, natural: PixelSize | undefined, fallback: PixelSize): PixelSize {
  const width = sizeAttr(node, 'width');
  const height = sizeAttr(node, 'height');
  if (width !== undefined && height !== undefined) return { width, height };
  const base = natural && natural.width > 0 && natural.height > 0 ? natural : fallback;
  if (width !== undefined) return { width, height: (width * base.height) / base.width };
  if (height !== undefined) return { width: (height * base.width) / base.height, height };
  return base;
}

const textAttr = (node: DocNode, name: string) => {
  const value = attrOf(node, name);
  return typeof value === 'string' ? value : '';
};

/** The picture at its size, never wider than the page's text, with its alt text and title. */
function imageRun(b: DocxBuilders, node: DocNode, picture: Extract<Picture, { kind: 'image' }>, size: PixelSize) {
  const description = textAttr(node, 'alt');
  const title = textAttr(node, 'title');
  return new b.ImageRun({
    type: picture.type,
    data: picture.data,
    transformation: fitToTextWidth(size),
    ...(description || title ? { altText: { description, title } } : {}),
  });
}

type Alignment = ReturnType<typeof alignmentOf>;

/** An image on a paragraph of its own, aligned as the paragraph it stood in. */
export function buildImageParagraph(node: DocNode, b: DocxBuilders, alignment?: Alignment): Paragraph {
  const picture = readPicture(node);
  if (picture.kind === 'none') return new b.Paragraph({ alignment });
  if (picture.kind === 'placeholder') return new b.Paragraph({ children: [new b.TextRun(IMAGE_PLACEHOLDER)], alignment });
  const size = pictureSize(node, picture.natural, { width: 400, height: 300 });
  return new b.Paragraph({ children: [imageRun(b, node, picture, size)], alignment });
}

/** An image inside a line of text. */
export function buildInlineImageRun(node: DocNode, b: DocxBuilders): InlineItem {
  const picture = readPicture(node);
  if (picture.kind !== 'image') return new b.TextRun(IMAGE_PLACEHOLDER);
  return imageRun(b, node, picture, pictureSize(node, picture.natural, { width: 64, height: 64 }));
}
