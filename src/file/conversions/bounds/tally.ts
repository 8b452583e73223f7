// The running count of one document on its way to the page, whichever form it comes in.
import { leftOutOrNull, type LeftOut } from '../left-out';
import { noPageCounts, overBudgetReason, tooDeepReason, tooLargeReason, TooLargeToOpen, type PageCounts, type PageDepths } from './limits';
import { pieceOf } from './pieces';
import { noPictureLosses, PictureBudget, type PictureData } from './picture-budget';

/** How many lines a text breaks into beyond its first. */
export const lineBreaks = (text: string) => {
  let breaks = 0;
  for (let at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) breaks += 1;
  return breaks;
};

export class DocumentTally {
  readonly counts: PageCounts = noPageCounts();
  readonly deepest: PageDepths = { tables: 0, lists: 0, blocks: 0 };
  private readonly pictures = new PictureBudget();
  private readonly lost = noPictureLosses();

  /** `picturesJudged`: the pictures were judged where they were read, and their data is this; they are not judged again. */
  constructor(private readonly options: { picturesJudged?: PictureData } = {}) {
    if (options.picturesJudged) {
      this.counts.pictureBytes = options.picturesJudged.bytes;
      this.counts.picturePixels = options.picturesJudged.pixels;
    }
  }

  /** A node of the editor's tree of this type, without its text or its attributes' characters. */
  node(type: string | undefined, times = 1): void {
    const piece = pieceOf(type);
    if (piece) this.counts[piece] += times;
  }

  /** Text as the page holds it: `length` characters in one run, a link's run twice. */
  text(length: number, linked = false): void {
    this.counts.characters += length;
    this.node('text', linked ? 2 : 1);
  }

  /** Where the walk stands: so many tables, lists and blocks of any kind around it. */
  reach(depths: PageDepths): void {
    this.deepest.tables = Math.max(this.deepest.tables, depths.tables);
    this.deepest.lists = Math.max(this.deepest.lists, depths.lists);
    this.deepest.blocks = Math.max(this.deepest.blocks, depths.blocks);
  }

  /**
   * Whether the picture at this place in the document is kept. An address other than a data URL names a
   * picture the page shows only when the user asks for it, and is counted as text.
   */
  picture(src: string): boolean {
    this.node('image');
    if (!src.startsWith('data:')) {
      this.counts.characters += src.length;
      return true;
    }
    if (this.options.picturesJudged) return true;
    const verdict = this.pictures.takeDataUrl(src);
    if (verdict === 'kept') {
      this.counts.pictureBytes = this.pictures.taken.bytes;
      this.counts.picturePixels = this.pictures.taken.pixels;
      return true;
    }
    this.lost[verdict] += 1;
    return false;
  }

  /**
   * Throws `TooLargeToOpen` when the window cannot take what was counted; answers why it is more than the
   * window is made to hold, or null when it is not.
   */
  judge(): string | null {
    const reason = tooDeepReason(this.deepest) ?? tooLargeReason(this.counts);
    if (reason) throw new TooLargeToOpen(reason);
    return overBudgetReason(this.counts);
  }

  /** The pictures left out, or null when none was. */
  leftOut(): LeftOut | null {
    return leftOutOrNull({ ...this.lost });
  }
}
