// The running count of one document on its way to the page, whichever form it comes in.
import { leftOutOrNull, type LeftOut } from '../left-out';
import { noPageCounts, tooDeepReason, tooLargeReason, TooLargeToOpen, type PageCounts, type PageDepths } from './limits';
import { noPictureLosses, PictureBudget } from './picture-budget';

/** How many lines a text breaks into beyond its first. */
export const lineBreaks = (text: string) => text.split('\n').length - 1;

export class DocumentTally {
  readonly counts: PageCounts = noPageCounts();
  readonly deepest: PageDepths = { tables: 0, lists: 0, blocks: 0 };
  private readonly pictures = new PictureBudget();
  private readonly lost = noPictureLosses();

  /** `picturesJudged`: the pictures were judged where they were read, in this order; they are counted, not judged again. */
  constructor(private readonly options: { picturesJudged?: boolean } = {}) {}

  /** Text as the page holds it: `length` characters in one run. */
  text(length: number): void {
    this.counts.characters += length;
    this.counts.runs += 1;
  }

  /** Where the walk stands: so many tables, lists and blocks of any kind around it. */
  reach(depths: PageDepths): void {
    this.deepest.tables = Math.max(this.deepest.tables, depths.tables);
    this.deepest.lists = Math.max(this.deepest.lists, depths.lists);
    this.deepest.blocks = Math.max(this.deepest.blocks, depths.blocks);
  }

  /**
   * Whether the picture at this place in the document is kept: a picture stands on a line of its own
   * in some formats, so it counts as a paragraph and as a run. An address other than a data URL names a
   * picture the page shows only when the user asks for it, and is counted as text.
   */
  picture(src: string): boolean {
    this.counts.paragraphs += 1;
    this.counts.runs += 1;
    if (!src.startsWith('data:')) {
      this.counts.characters += src.length;
      return true;
    }
    if (this.options.picturesJudged) return true;
    const verdict = this.pictures.takeDataUrl(src);
    if (verdict === 'kept') return true;
    this.lost[verdict] += 1;
    return false;
  }

  /** Throws `TooLargeToOpen` when the page cannot hold what was counted, with `room` over the limits. */
  judge(room = 1): void {
    const reason = tooDeepReason(this.deepest) ?? tooLargeReason(this.counts, room);
    if (reason) throw new TooLargeToOpen(reason);
  }

  /** The pictures left out, or null when none was. */
  leftOut(): LeftOut | null {
    return leftOutOrNull({ ...this.lost });
  }
}
