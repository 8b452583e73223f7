import type { AnyExtension } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import Underline from '@tiptap/extension-underline';
import Typography from '@tiptap/extension-typography';
import TextStyle from '@tiptap/extension-text-style';
import Table from '@tiptap/extension-table';
import TableRow from '@tiptap/extension-table-row';
import TableHeader from '@tiptap/extension-table-header';
import TableCell from '@tiptap/extension-table-cell';
import { FontStyle } from './fontStyle';
import { FoliraHighlight, FoliraTextAlign } from './styledMarks';
import { FoliraLink } from './link';
import { FoliraImage } from './image';
import { PageBreak } from './pageBreak';
import { FoliraPlaceholder } from './placeholder';
import { HtmlBlock, HtmlInline } from './htmlSource';
import { LooseLists } from './looseLists';

export { PageBreak } from './pageBreak';
export { HTML_SOURCE_ATTRIBUTE } from './htmlSource';
export { isAllowedLinkAddress } from './link';
export { IMAGE_DEFAULTS } from './image';
export type { ImageAttributes, WrapMode, ShadowMode, FlipMode, RemotePictures } from './image';
export { remotePicturesOf } from './image';

export const PLACEHOLDER_TEXT = 'Start writing your document\u2026';

/** The editor's extensions; their order decides key-binding precedence (later ones first). */
export function buildExtensions(): AnyExtension[] {
  return [
    StarterKit.configure({ heading: { levels: [1, 2, 3] }, history: { depth: 100 } }),
    Underline,
    Typography,
    TextStyle,
    FontStyle,
    FoliraHighlight.configure({ multicolor: true, HTMLAttributes: { class: 'folira-highlight' } }),
    FoliraLink,
    FoliraImage,
    FoliraPlaceholder.configure({ placeholder: PLACEHOLDER_TEXT }),
    PageBreak,
    FoliraTextAlign.configure({ types: ['heading', 'paragraph'], alignments: ['left', 'center', 'right', 'justify'] }),
    Table.configure({ resizable: true, HTMLAttributes: { class: 'folira-table' } }),
    TableRow,
    TableHeader,
    TableCell,
    LooseLists,
    HtmlBlock,
    HtmlInline,
  ];
}
