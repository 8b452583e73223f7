// Reading the text of an RTF file, straight from its bytes. Groups that hold no document text (font
// and colour tables, style sheets, document information, pictures, field instructions, the fallback
// of nested tables, and every group marked \* but a footnote) are skipped; escapes and 8-bit text are
// decoded in the file's code page. Hidden text stays out, and footnotes follow the text, numbered.
// Nothing after the brace that closes the document is read.
import { decodeText, WINDOWS_1252, type BytesDecoder } from '../conversions/text-encoding';
import { noPageCounts, PAGE_HARD_BOUND, PIECE_COSTS, tooLargeReason, TooLargeToOpen } from '../conversions/bounds';

/** Beyond this much text no document opens: reading stops there, long before the text of a huge file is built. */
const MOST_CHARACTERS = Math.floor(PAGE_HARD_BOUND / PIECE_COSTS.characters);

const SKIPPED_DESTINATIONS = new Set([
  'fonttbl', 'colortbl', 'stylesheet', 'info', 'pict', 'object', 'listtable', 'listoverridetable',
  'rsidtbl', 'generator', 'xmlnstbl', 'themedata', 'colorschememapping', 'datastore', 'latentstyles',
  'filetbl', 'revtbl', 'pgdsctbl', 'fldinst', 'header', 'headerl', 'headerr', 'headerf', 'footer',
  'footerl', 'footerr', 'footerf', 'mmathPr', 'wgrffmtfilter', 'bkmkstart', 'bkmkend', 'shppict', 'nonshppict',
  // What a reader that knows no nested tables shows in their place.
  'nonesttables',
]);

/** Destinations marked \* whose content is read all the same: a nested row's end stands in its properties. */
const READ_DESTINATIONS = new Set(['footnote', 'nesttableprops']);

/** Words that end a paragraph, a line or a tab stop: they stand also where the text around them is hidden. */
const BREAK_WORDS: Readonly<Record<string, string>> = {
  par: '\n\n',
  sect: '\n\n',
  page: '\n\n',
  line: '\n',
  tab: '\t',
};

const CELL_WORDS = new Set(['cell', 'nestcell']);
const ROW_WORDS = new Set(['row', 'nestrow']);

const SYMBOL_WORDS: Readonly<Record<string, string>> = {
  emdash: '\u2014',
  endash: '\u2013',
  bullet: '\u2022',
  lquote: '\u2018',
  rquote: '\u2019',
  ldblquote: '\u201C',
  rdblquote: '\u201D',
  emspace: '\u2003',
  enspace: '\u2002',
};

const CONTROL_SYMBOLS: Readonly<Record<string, string>> = {
  '\\': '\\',
  '{': '{',
  '}': '}',
  '~': '\u00A0',
  '_': '\u2011',
  '-': '',
  '\n': '\n\n',
  '\r': '\n\n',
};

const OPEN_BRACE = 0x7b;
const CLOSE_BRACE = 0x7d;
const BACKSLASH = 0x5c;
const CR = 0x0d;
const LF = 0x0a;
const SPACE = 0x20;
const MINUS = 0x2d;
const APOSTROPHE = 0x27;
const ASTERISK = 0x2a;

/** Control words are at most this long; a longer run of letters is read whole but named by its start. */
const LONGEST_WORD = 32;
/** Digits of a parameter beyond these are read but not counted: no real value needs more. */
const LONGEST_PARAMETER = 10;

interface GroupState {
  skip: boolean;
  unicodeSkip: number;
  /** Text marked \v, which a reader of the file does not see. */
  hidden: boolean;
  /** The place in `footnotes` of the footnote whose text this group holds; -1 in the body. */
  footnote: number;
  /** Whether the paragraph here is in a table (\intbl, \itap). */
  inTable: boolean;
}

/** What was read of an RTF file. */
export interface RtfText {
  /** Paragraphs separated by blank lines, line breaks as line feeds, table cells by tabs and rows by line feeds; then each footnote, numbered as in the text. */
  text: string;
  footnotes: number;
  /** Runs of hidden text that were left out. */
  hiddenPassages: number;
}

/**
 * The document text of an RTF file: paragraphs separated by blank lines, line breaks as line feeds, a
 * table's cells by tabs and its rows by line feeds; the footnotes moved after the text and the hidden
 * passages left out are counted. A file that does not start as RTF comes back as its decoded text.
 */
export function readRtfText(rtf: Uint8Array): RtfText {
  const start = documentStart(rtf);
  if (start < 0) return { text: decodeText(rtf).text, footnotes: 0, hiddenPassages: 0 };
  return new RtfReader(rtf, start).read();
}

/** Where the document's group opens, after white space and a byte-order mark that some programs put first; -1 when it is no RTF. */
function documentStart(bytes: Uint8Array): number {
  let i = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf ? 3 : 0;
  while (i < bytes.length && (bytes[i] === SPACE || bytes[i] === CR || bytes[i] === LF || bytes[i] === 0x09)) i++;
  return latin1(bytes, i, i + 5) === '{\\rtf' ? i : -1;
}

/**
 * Text being gathered in pieces: the pieces are joined into larger ones as they come, so the text
 * costs about what its characters do, however small the pieces.
 */
class TextSink {
  private pieces: string[] = [];
  private joined: string[] = [];

  constructor(private readonly room: CharacterRoom) {}

  push(piece: string): void {
    this.room.take(piece.length);
    this.pieces.push(piece);
    if (this.pieces.length >= 4096) {
      this.joined.push(this.pieces.join(''));
      this.pieces = [];
    }
  }

  text(): string {
    this.joined.push(this.pieces.join(''));
    this.pieces = [];
    const whole = this.joined.join('');
    this.joined = [whole];
    return whole;
  }
}

/** The characters the text and its footnotes may still take together; a file past them is too large to open. */
class CharacterRoom {
  private taken = 0;

  take(characters: number): void {
    this.taken += characters;
    if (this.taken > MOST_CHARACTERS) throw new TooLargeToOpen(tooLargeReason({ ...noPageCounts(), characters: this.taken }) ?? '');
  }
}

class RtfReader {
  private readonly decoder: BytesDecoder;
  private readonly room = new CharacterRoom();
  private readonly out = new TextSink(this.room);
  private readonly footnotes: TextSink[] = [];
  private readonly stack: GroupState[] = [];
  private state: GroupState = { skip: false, unicodeSkip: 1, hidden: false, footnote: -1, inTable: false };
  /** Right after an opening brace, or after \* there: where a destination's word stands. */
  private atGroupStart = false;
  private pendingBytes: number[] = [];
  private fallbackToSkip = 0;
  private hiddenPassages = 0;
  private inHiddenPassage = false;
  /** Cells ended since the last text: their tabs go before the next text of the row, none at its end. */
  private pendingCells = 0;
  /** A table row has just ended: text after it that a paragraph outside the table holds starts a paragraph of its own. */
  private afterRow = false;
  /** Since that row, a paragraph has started outside a table. */
  private leftTable = false;
  constructor(
    private bytes: Uint8Array,
    private i: number,
  ) {
    this.decoder = codePageDecoder(bytes);
  }

  read(): RtfText {
    this.readGroups();
    this.flushBytes();
    // The file's bytes are no longer needed while the text is put together.
    this.bytes = new Uint8Array(0);
    const body = this.out.text();
    const notes = this.footnotes.map((note, index) => `${footnoteMark(index)} ${note.text().trim()}`);
    return {
      text: notes.length > 0 ? [body, ...notes].join('\n\n') : body,
      footnotes: this.footnotes.length,
      hiddenPassages: this.hiddenPassages,
    };
  }

  /** Reads up to the end of the document's group. */
  private readGroups(): void {
    const bytes = this.bytes;
    const end = bytes.length;
    while (this.i < end) {
      const c = bytes[this.i];
      if (c === OPEN_BRACE) {
        this.flushBytes();
        this.stack.push(this.state);
        this.state = { ...this.state };
        this.atGroupStart = true;
        this.i++;
      } else if (c === CLOSE_BRACE) {
        this.flushBytes();
        this.i++;
        const outer = this.stack.pop();
        // The document's own group has closed: what follows is not part of it.
        if (!outer || this.stack.length === 0) break;
        this.state = outer;
        this.atGroupStart = false;
      } else if (c === BACKSLASH) {
        this.readControl();
      } else if (c === CR || c === LF) {
        // Line ends in the file are not text, and do not end a group's start; \par and \line are text.
        this.i++;
      } else {
        this.readText();
        this.atGroupStart = false;
      }
    }
  }

  /** A run of plain text: up to the next brace, backslash or line end of the file. */
  private readText(): void {
    const bytes = this.bytes;
    let start = this.i;
    let end = start;
    while (end < bytes.length) {
      const c = bytes[end];
      if (c === OPEN_BRACE || c === CLOSE_BRACE || c === BACKSLASH || c === CR || c === LF) break;
      end++;
    }
    this.i = end;
    // A Unicode escape's fallback characters are not text.
    const skipped = Math.min(this.fallbackToSkip, end - start);
    this.fallbackToSkip -= skipped;
    start += skipped;
    if (start === end || this.state.skip) return;
    if (this.leftHidden()) {
      this.flushBytes();
      return;
    }
    if (this.pendingBytes.length > 0) {
      // An escaped lead byte just before may take this run's first byte as the rest of its character.
      this.pendingBytes.push(bytes[start++]);
      this.flushBytes();
    }
    if (start < end) this.put(this.decoder.decode(bytes.subarray(start, end)));
  }

  private readControl(): void {
    const bytes = this.bytes;
    const first = this.i + 1;
    if (first >= bytes.length) {
      this.i = first;
      return;
    }
    const next = bytes[first];
    if (isLetter(next)) {
      let at = first;
      while (at < bytes.length && isLetter(bytes[at])) at++;
      const word = latin1(bytes, first, Math.min(at, first + LONGEST_WORD));
      let param: number | undefined;
      const negative = bytes[at] === MINUS && isDigit(bytes[at + 1]);
      if (negative) at++;
      if (isDigit(bytes[at])) {
        const digitsStart = at;
        param = 0;
        while (at < bytes.length && isDigit(bytes[at])) {
          if (at - digitsStart < LONGEST_PARAMETER) param = param * 10 + (bytes[at] - 0x30);
          at++;
        }
        if (negative) param = -param;
      }
      if (bytes[at] === SPACE) at++;
      this.i = at;
      this.controlWord(word, param);
    } else if (next === APOSTROPHE) {
      const high = hexValue(bytes[first + 1]);
      const low = hexValue(bytes[first + 2]);
      this.i = first + 3;
      if (high >= 0 && low >= 0) this.emitByte(high * 16 + low);
    } else if (next === ASTERISK) {
      this.i = first + 1;
      // The word that follows names the destination; unknown ones are skipped.
      if (this.atGroupStart) {
        this.state.skip = true;
        return;
      }
    } else {
      this.i = first + 1;
      const symbol = String.fromCharCode(next);
      if (Object.hasOwn(CONTROL_SYMBOLS, symbol)) this.emit(CONTROL_SYMBOLS[symbol]);
    }
    this.atGroupStart = false;
  }

  private controlWord(word: string, param: number | undefined): void {
    if (this.atGroupStart && READ_DESTINATIONS.has(word)) {
      this.readDestination(word);
    } else if (this.atGroupStart && SKIPPED_DESTINATIONS.has(word)) {
      this.state.skip = true;
    } else if (word === 'u' && param !== undefined) {
      // Values above 32767 are written as negative numbers; the fallback that follows is skipped.
      this.emitCharacters(String.fromCharCode(param < 0 ? param + 65536 : param));
      this.fallbackToSkip = this.state.unicodeSkip;
    } else if (word === 'uc' && param !== undefined) {
      this.state.unicodeSkip = Math.max(0, param);
    } else if (word === 'bin' && param !== undefined) {
      this.i += Math.max(0, param);
    } else if (word === 'v') {
      this.state.hidden = param !== 0;
    } else if (word === 'plain') {
      this.state.hidden = false;
    } else if (word === 'pard') {
      this.inTable(false);
    } else if (word === 'intbl') {
      this.inTable(true);
    } else if (word === 'itap' && param !== undefined) {
      this.inTable(param > 0);
    } else if (word === 'chftn') {
      // The footnote's number where the text refers to it; its own text gets the number in front.
      if (this.state.footnote < 0) this.emitCharacters(footnoteMark(this.footnotes.length));
    } else if (CELL_WORDS.has(word)) {
      if (!this.state.skip) this.pendingCells++;
    } else if (ROW_WORDS.has(word)) {
      this.endRow();
    } else if (word === 'par' && this.state.inTable) {
      // The paragraphs of one cell stay on the row's line.
      this.emit(' ');
    } else if (Object.hasOwn(BREAK_WORDS, word)) {
      this.emit(BREAK_WORDS[word]);
    } else if (Object.hasOwn(SYMBOL_WORDS, word)) {
      this.emitCharacters(SYMBOL_WORDS[word]);
    }
    this.atGroupStart = false;
  }

  /** A footnote's text goes after the document's, unless the group around it is skipped; a nested row's properties are read for its end. */
  private readDestination(word: string): void {
    this.flushBytes();
    this.state.skip = this.stack[this.stack.length - 1]?.skip ?? false;
    if (this.state.skip || word !== 'footnote') return;
    this.state.footnote = this.footnotes.length;
    this.state.hidden = false;
    this.footnotes.push(new TextSink(this.room));
  }

  private inTable(inTable: boolean): void {
    this.state.inTable = inTable;
    this.leftTable = this.afterRow && !inTable;
  }

  private endRow(): void {
    if (this.state.skip) return;
    this.flushBytes();
    this.pendingCells = 0;
    this.target().push('\n');
    this.afterRow = true;
  }

  private emitByte(byte: number): void {
    if (this.fallbackToSkip > 0) {
      this.fallbackToSkip--;
      return;
    }
    if (this.state.skip || this.leftHidden()) return;
    this.pendingBytes.push(byte);
  }

  /** Characters of the text, which hidden text does not show. */
  private emitCharacters(text: string): void {
    if (this.state.skip) return;
    if (this.leftHidden()) {
      this.flushBytes();
      this.fallbackToSkip = 0;
      return;
    }
    this.emit(text);
  }

  /** Whether the text at this point is hidden; each run of it is counted once. */
  private leftHidden(): boolean {
    if (!this.state.hidden) {
      this.inHiddenPassage = false;
      return false;
    }
    if (!this.inHiddenPassage) this.hiddenPassages++;
    this.inHiddenPassage = true;
    return true;
  }

  private emit(text: string): void {
    this.flushBytes();
    this.fallbackToSkip = 0;
    if (!this.state.skip) this.put(text);
  }

  /** Text into its place, after the separators of the cells and rows before it. */
  private put(text: string): void {
    const target = this.target();
    if (this.afterRow) {
      this.afterRow = false;
      if (this.leftTable && !text.startsWith('\n')) target.push('\n');
      this.leftTable = false;
    }
    if (this.pendingCells > 0) {
      target.push('\t'.repeat(this.pendingCells));
      this.pendingCells = 0;
    }
    target.push(text);
  }

  private target(): TextSink {
    return this.state.footnote < 0 ? this.out : this.footnotes[this.state.footnote];
  }

  /** Consecutive bytes of text and escapes decode together, so double-byte code pages work. */
  private flushBytes(): void {
    if (this.pendingBytes.length === 0) return;
    const bytes = Uint8Array.from(this.pendingBytes);
    this.pendingBytes = [];
    this.put(this.decoder.decode(bytes));
  }
}

function isLetter(c: number | undefined): boolean {
  return c !== undefined && ((c >= 0x61 && c <= 0x7a) || (c >= 0x41 && c <= 0x5a));
}

function isDigit(c: number | undefined): boolean {
  return c !== undefined && c >= 0x30 && c <= 0x39;
}

function hexValue(c: number | undefined): number {
  if (c === undefined) return -1;
  if (c >= 0x30 && c <= 0x39) return c - 0x30;
  if (c >= 0x61 && c <= 0x66) return c - 0x61 + 10;
  if (c >= 0x41 && c <= 0x46) return c - 0x41 + 10;
  return -1;
}

/** Bytes as the characters of the same numbers: the words and numbers of RTF are ASCII. */
function latin1(bytes: Uint8Array, from: number, to: number): string {
  return String.fromCharCode(...bytes.subarray(from, Math.min(to, bytes.length)));
}

function footnoteMark(index: number): string {
  return `[${index + 1}]`;
}

/** The code page the header names; the header stands in the file's first bytes. */
function codePageDecoder(bytes: Uint8Array): BytesDecoder {
  const header = WINDOWS_1252.decode(bytes.subarray(0, 4096));
  const page = /\\ansicpg([0-9]+)/.exec(header)?.[1] ?? '1252';
  if (page === '1252') return WINDOWS_1252;
  const labels: Record<string, string> = { '65001': 'utf-8', '932': 'shift_jis', '936': 'gbk', '949': 'euc-kr', '950': 'big5' };
  try {
    return new TextDecoder(labels[page] ?? `windows-${page}`);
  } catch {
    return WINDOWS_1252;
  }
}
