/** The print settings that Print Setup answers and the stylesheet's print properties carry. */

export type PaperSize = 'A4' | 'Letter' | 'Legal' | 'A3';
export type Orientation = 'portrait' | 'landscape';

export interface PrintOptions {
  paperSize: PaperSize;
  orientation: Orientation;
  /** Page margin in millimetres, MIN_MARGIN_MM to MAX_MARGIN_MM; fractions stay. */
  marginMm: number;
}

export const DEFAULT_PRINT_OPTIONS: Readonly<PrintOptions> = { paperSize: 'A4', orientation: 'portrait', marginMm: 20 };

export const MIN_MARGIN_MM = 5;
export const MAX_MARGIN_MM = 50;

export const PAPER_SIZES: readonly { value: PaperSize; label: string }[] = [
  { value: 'A4', label: 'A4 (210 × 297 mm)' },
  { value: 'Letter', label: 'US Letter (8.5 × 11 in)' },
  { value: 'Legal', label: 'US Legal (8.5 × 14 in)' },
  { value: 'A3', label: 'A3 (297 × 420 mm)' },
];

export const ORIENTATIONS: readonly { value: Orientation; label: string }[] = [
  { value: 'portrait', label: 'Portrait' },
  { value: 'landscape', label: 'Landscape' },
];

/** The margin that a field's text stands for: not a number or 0 gives the default, the rest is held within the limits. */
export function marginFromText(text: string): number {
  const value = Number(text);
  if (Number.isNaN(value) || value === 0) return DEFAULT_PRINT_OPTIONS.marginMm;
  return Math.min(MAX_MARGIN_MM, Math.max(MIN_MARGIN_MM, value));
}

/** The options as the stylesheet's print properties, which the page rule is written from before printing. */
export function printProperties({ paperSize, orientation, marginMm }: PrintOptions): Record<string, string> {
  return {
    '--folira-print-paper': paperSize,
    '--folira-print-orientation': orientation,
    '--folira-print-margin-mm': String(marginMm),
  };
}

export function applyPrintOptions(options: PrintOptions, root: HTMLElement = document.documentElement): void {
  for (const [name, value] of Object.entries(printProperties(options))) root.style.setProperty(name, value);
}
