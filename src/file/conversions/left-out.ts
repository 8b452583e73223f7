// What an import left out of a file, by kind, and how the user is told of it.
import { MAX_IMAGE_SIZE_TEXT } from './image-limit';
import { OTHER_ENCODINGS, type OtherEncoding } from './text-encoding';

const counted = (count: number, one: string, many: string) => `${count} ${count === 1 ? one : many}`;

/** A text file's encoding other than UTF-8: its text is read, but a save writes UTF-8. */
const encoding = (name: OtherEncoding) => () => `its text encoding, ${OTHER_ENCODINGS[name]}: its text is read, and saved as UTF-8`;

/** Each kind, in the order it is told, and its line of the list. */
const KINDS = {
  text: () => 'its text, which could not be read: the page is empty',
  onlyText: () => 'its formatting, pictures and tables: only its text was read',
  windows1252: encoding('windows1252'),
  utf16le: encoding('utf16le'),
  utf16be: encoding('utf16be'),
  headersFooters: (n: number) => (n === 1 ? '1 header or footer' : `${n} headers and footers`),
  comments: (n: number) => counted(n, 'comment', 'comments'),
  footnotes: (n: number) => `${counted(n, 'footnote', 'footnotes')} as notes: the text is moved to the end`,
  trackedInsertions: (n: number) => `${counted(n, 'tracked insertion', 'tracked insertions')}: kept in the text, as if accepted`,
  trackedDeletions: (n: number) => `${counted(n, 'tracked deletion', 'tracked deletions')}: taken out of the text, as if accepted`,
  listFormats: (n: number) => `${counted(n, 'list', 'lists')} numbered with letters, roman numerals or other signs: shown as 1, 2, 3`,
  listNumbers: (n: number) => `${counted(n, 'list', 'lists')} numbered from another start, restarted or continued: shown counting from 1`,
  numberedHeadings: (n: number) => `the numbers of ${counted(n, 'heading', 'headings')}`,
  equations: (n: number) => counted(n, 'equation', 'equations'),
  textBoxes: (n: number) => `${counted(n, 'text box', 'text boxes')}: the text is kept, not the box`,
  objects: (n: number) => (n === 1 ? '1 chart or embedded object' : `${n} charts and embedded objects`),
  formControls: (n: number) =>
    counted(n, 'form control (a check box, drop-down list or other field to fill in)', 'form controls (check boxes, drop-down lists and other fields to fill in)'),
  unshownPictures: (n: number) => counted(n, "picture that can't be shown", "pictures that can't be shown"),
  largePictures: (n: number) =>
    counted(n, `picture too large to open (over ${MAX_IMAGE_SIZE_TEXT} or too many pixels)`, `pictures too large to open (over ${MAX_IMAGE_SIZE_TEXT} or too many pixels)`),
  hiddenText: (n: number) => counted(n, 'passage of hidden text', 'passages of hidden text'),
  deepHeadings: (n: number) => `${counted(n, 'heading of level 4 to 6', 'headings of levels 4 to 6')}: shown as level 3`,
  markdownFootnotes: (n: number) => `${counted(n, 'footnote', 'footnotes')}: shown as text where written`,
  fields: (n: number) => counted(n, 'field result', 'field results'),
  splitParagraphs: (n: number) => `${counted(n, 'paragraph', 'paragraphs')} too long to edit at typing speed: split into shorter ones, every word kept`,
  skipped: (n: number) => counted(n, 'other passage the reader skipped', 'other passages the reader skipped'),
  wordLayout: () => "Word's page setup, styles and the formatting Folira does not hold (such as colours, spacing and indents)",
} as const;

export type LeftOutKind = keyof typeof KINDS;

/** Kinds every file of a format has: no open tells of them, Save asks about them. */
const ASKED_ONLY: ReadonlySet<LeftOutKind> = new Set(['wordLayout']);

/** How many of each kind a file held that its document does not; kinds absent or 0 lost nothing. */
export type LeftOut = Partial<Record<LeftOutKind, number>>;

/** The kinds with something left out, or null when nothing was. */
export function leftOutOrNull(leftOut: LeftOut): LeftOut | null {
  const kept = Object.fromEntries(Object.entries(leftOut).filter(([, count]) => count > 0));
  return Object.keys(kept).length > 0 ? kept : null;
}

/** What two readings left out, added kind by kind; null when neither left anything out. */
export function addedLeftOut(a: LeftOut | null, b: LeftOut | null): LeftOut | null {
  const sum: LeftOut = { ...a };
  for (const [kind, count] of Object.entries(b ?? {}) as [LeftOutKind, number][]) sum[kind] = (sum[kind] ?? 0) + count;
  return leftOutOrNull(sum);
}

/** One line for each of `kinds`, in the order given. */
function leftOutLines(leftOut: LeftOut, kinds: readonly LeftOutKind[]): string {
  return kinds.map((kind) => `\u2022 ${KINDS[kind](leftOut[kind]!)}`).join('\n');
}

/** The first lines of every message about a file: its name and one line per kind. */
function leftOutList(fileName: string, leftOut: LeftOut, kinds: readonly LeftOutKind[]): string {
  return `${fileName} opened without some of what it holds:\n\n${leftOutLines(leftOut, kinds)}`;
}

const kindsOf = (leftOut: LeftOut) => (Object.keys(KINDS) as LeftOutKind[]).filter((kind) => (leftOut[kind] ?? 0) > 0);

/** Told once, when the file opens; null when nothing is to be told then. */
export function leftOutNotice(fileName: string, leftOut: LeftOut): string | null {
  const told = kindsOf(leftOut).filter((kind) => !ASKED_ONLY.has(kind));
  return told.length > 0 ? `${leftOutList(fileName, leftOut, told)}\n\nThe rest of the document is open.` : null;
}

/** Asked before Save writes over the file. */
export function saveOverLeftOutQuestion(fileName: string, leftOut: LeftOut): string {
  return `${leftOutList(fileName, leftOut, kindsOf(leftOut))}\n\nSaving over it would remove these from the file for good.`;
}

/** Told when a paste brought more than the document takes. */
export function pastedLeftOutNotice(leftOut: LeftOut): string {
  return `The pasted content came in without some of what it holds:\n\n${leftOutLines(leftOut, kindsOf(leftOut))}\n\nThe rest of it is pasted.`;
}

/** Told when a file opens that is more than the window is made to hold: `reason` says what it holds. */
export function overBudgetNotice(fileName: string, reason: string): string {
  return `${fileName} is larger than Folira is made to hold: ${reason}.\n\nAll of it is open, but the window may answer slowly, and nothing more can be pasted or inserted into it until it is smaller.`;
}
