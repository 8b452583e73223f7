export { DateTimeDialog, type DateTimeDialogProps } from './DateTimeDialog';
export { PrintDialog, type PrintDialogProps } from './PrintDialog';
export { FORMATS, formatDate, formatTime, type DateTimeFormat } from './dateTimeFormats';
export {
  DEFAULT_PRINT_OPTIONS,
  MAX_MARGIN_MM,
  MIN_MARGIN_MM,
  ORIENTATIONS,
  PAPER_SIZES,
  applyPrintOptions,
  marginFromText,
  printProperties,
  type Orientation,
  type PaperSize,
  type PrintOptions,
} from '../../styles/printOptions';
