// Reading the text of an RTF file. Groups that hold no document text (font
// and colour tables, style sheets, document information, pictures, and every
// group marked \* but a footnote) are skipped; escapes are decoded in the file's
// code page. Hidden text stays out, and footnotes follow the text, numbered.

const SKIPPED_DESTINATIONS = new Set([
  'fonttbl', 'colortbl', 'stylesheet', 'info', 'pict', 'object', 'listtable', 'listoverridetable',
  'rsidtbl', 'generator', 'xmlnstbl', 'themedata', 'colorschememapping', 'datastore', 'latentstyles',
  'filetbl', 'revtbl', 'pgdsctbl', 'fldinst', 'header', 'headerl', 'headerr', 'headerf', 'footer',
  'footerl', 'footerr', 'footerf', 'mmathPr', 'wgrffmtfilter', 'bkmkstart', 'bkmkend', 'shppict', 'nonshppict',
]);

/** Words that end a paragraph, a line or a cell: they stand also where the text around them is hidden. */
const BREAK_WORDS: Readonly<Record<string, string>> = {
  par: '\n\n',
  sect: '\n\n',
  page: '\n\n',
  row: '\n',
  line: '\n',
  tab: '\t',
  cell: '\t',
};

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

interface GroupState {
  skip: boolean;
  unicodeSkip: number;
  /** Text marked \v, which a reader of the file does not see. */
  hidden: boolean;
  /** The place in `footnotes` of the footnote whose text this group holds; -1 in the body. */
  footnote: number;
}

/** What was read of an RTF file. */
export interface RtfText {
  /** Paragraphs separated by blank lines, line breaks as line feeds; then each footnote, numbered as in the text. */
  text: string;
  footnotes: number;
  /** Runs of hidden text that were left out. */
  hiddenPassages: number;
}

/**
 * The document text of an RTF file: paragraphs separated by blank lines, line breaks as line feeds;
 * the footnotes moved after the text and the hidden passages left out are counted. Text that does not
 * start as RTF comes back unchanged.
 */
export function readRtfText(rtf: string): RtfText {
  if (!/^\s*\{\\rtf/.test(rtf)) return { text: rtf, footnotes: 0, hiddenPassages: 0 };
  return new RtfReader(rtf).read();
}

class RtfReader {
  private readonly decoder: TextDecoder;
  private readonly out: string[] = [];
  private readonly footnotes: string[][] = [];
  private readonly stack: GroupState[] = [];
  private state: GroupState = { skip: false, unicodeSkip: 1, hidden: false, footnote: -1 };
  /** Right after an opening brace, or after \* there: where a destination's word stands. */
  private atGroupStart = false;
  private pendingBytes: number[] = [];
  private fallbackToSkip = 0;
  private hiddenPassages = 0;
  private inHiddenPassage = false;
  private i = 0;

  constructor(private readonly rtf: string) {
    this.decoder = codePageDecoder(rtf);
  }

  read(): RtfText {
    const rtf = this.rtf;
    while (this.i < rtf.length) {
      const c = rtf[this.i];
      if (c === '{') {
        this.flushBytes();
        this.stack.push(this.state);
        this.state = { ...this.state };
        this.atGroupStart = true;
        this.i++;
      } else if (c === '}') {
        this.flushBytes();
        this.state = this.stack.pop() ?? this.state;
        this.atGroupStart = false;
        this.i++;
      } else if (c === '\\') {
        this.readControl();
      } else {
        this.i++;
        // Line ends in the file are not text; \par and \line are.
        if (c !== '\r' && c !== '\n') this.emitText(c);
        this.atGroupStart = false;
      }
    }
    this.flushBytes();
    const notes = this.footnotes.map((note, index) => `${footnoteMark(index)} ${note.join('').trim()}`);
    return {
      text: [this.out.join(''), ...notes].join('\n\n'),
      footnotes: this.footnotes.length,
      hiddenPassages: this.hiddenPassages,
    };
  }

  private readControl(): void {
    const rtf = this.rtf;
    const next = rtf[this.i + 1] ?? '';
    const word = /^[a-zA-Z]+/.exec(rtf.slice(this.i + 1, this.i + 33))?.[0];
    if (word) {
      this.i += 1 + word.length;
      const param = /^-?[0-9]+/.exec(rtf.slice(this.i, this.i + 12))?.[0];
      if (param) this.i += param.length;
      if (rtf[this.i] === ' ') this.i++;
      this.controlWord(word, param === undefined ? undefined : Number(param));
    } else if (next === "'") {
      const hex = rtf.slice(this.i + 2, this.i + 4);
      this.i += 4;
      if (/^[0-9a-fA-F]{2}$/.test(hex)) this.emitByte(parseInt(hex, 16));
    } else if (next === '*') {
      this.i += 2;
      // The word that follows names the destination; unknown ones are skipped.
      if (this.atGroupStart) {
        this.state.skip = true;
        return;
      }
    } else {
      this.i += 2;
      if (Object.hasOwn(CONTROL_SYMBOLS, next)) this.emit(CONTROL_SYMBOLS[next]);
    }
    this.atGroupStart = false;
  }

  private controlWord(word: string, param: number | undefined): void {
    if (this.atGroupStart && word === 'footnote') {
      this.startFootnote();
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
    } else if (word === 'chftn') {
      // The footnote's number where the text refers to it; its own text gets the number in front.
      if (this.state.footnote < 0) this.emitCharacters(footnoteMark(this.footnotes.length));
    } else if (Object.hasOwn(BREAK_WORDS, word)) {
      this.emit(BREAK_WORDS[word]);
    } else if (Object.hasOwn(SYMBOL_WORDS, word)) {
      this.emitCharacters(SYMBOL_WORDS[word]);
    }
  }

  /** A footnote's text goes after the document's, unless the group around it is skipped. */
  private startFootnote(): void {
    this.flushBytes();
    this.state.skip = this.stack[this.stack.length - 1]?.skip ?? false;
    if (this.state.skip) return;
    this.state.footnote = this.footnotes.length;
    this.state.hidden = false;
    this.footnotes.push([]);
  }

  private emitText(c: string): void {
    if (this.fallbackToSkip > 0) {
      this.fallbackToSkip--;
      return;
    }
    this.emitCharacters(c);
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
    if (!this.state.skip) this.target().push(text);
  }

  private target(): string[] {
    return this.state.footnote < 0 ? this.out : this.footnotes[this.state.footnote];
  }

  /** Consecutive escaped bytes decode together, so double-byte code pages work. */
  private flushBytes(): void {
    if (this.pendingBytes.length === 0) return;
    this.target().push(this.decoder.decode(Uint8Array.from(this.pendingBytes)));
    this.pendingBytes = [];
  }
}

function footnoteMark(index: number): string {
  return `[${index + 1}]`;
}

function codePageDecoder(rtf: string): TextDecoder {
  const page = /\\ansicpg([0-9]+)/.exec(rtf)?.[1] ?? '1252';
  const labels: Record<string, string> = { '65001': 'utf-8', '932': 'shift_jis', '936': 'gbk', '949': 'euc-kr', '950': 'big5' };
  try {
    return new TextDecoder(labels[page] ?? `windows-${page}`);
  } catch {
    return new TextDecoder('windows-1252');
  }
}
