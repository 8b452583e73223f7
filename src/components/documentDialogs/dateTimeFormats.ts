/** The texts that Insert Date / Time offers, computed from one moment. */

export type DateStyle = 'short' | 'long';
export type TimeStyle = '24h' | '12h';

export interface DateTimeFormat {
  id: string;
  label: string;
  /** Without a moment it uses the current time; without locales the view's default locale. */
  fn: (now?: Date, locales?: Intl.LocalesArgument) => string;
}

const pad = (value: number, width = 2) => String(value).padStart(width, '0');

export function formatDate(date: Date, style: DateStyle, locales?: Intl.LocalesArgument): string {
  if (style === 'long') {
    return date.toLocaleDateString(locales, { weekday: 'long', year: 'numeric', month: 'long', day: 'numeric' });
  }
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

export function formatTime(date: Date, style: TimeStyle): string {
  const hours = date.getHours();
  const minutes = pad(date.getMinutes());
  if (style === '24h') return `${pad(hours)}:${minutes}`;
  return `${hours % 12 || 12}:${minutes} ${hours < 12 ? 'AM' : 'PM'}`;
}

/** Local wall-clock time: a zone-less ISO text is read as local, so UTC digits here would misstate the time. */
export function formatIsoLocal(date: Date): string {
  return `${formatDate(date, 'short')}T${formatTime(date, '24h')}:${pad(date.getSeconds())}`;
}

export const FORMATS: readonly DateTimeFormat[] = [
  { id: 'short-date', label: 'Short date (2026-09-27)', fn: (now = new Date()) => formatDate(now, 'short') },
  { id: 'long-date', label: 'Long date (Sunday, September 27, 2026)', fn: (now = new Date(), locales) => formatDate(now, 'long', locales) },
  { id: 'time', label: 'Time (15:35)', fn: (now = new Date()) => formatTime(now, '24h') },
  { id: 'time-12', label: 'Time 12h (3:35 PM)', fn: (now = new Date()) => formatTime(now, '12h') },
  { id: 'datetime', label: 'Date + Time', fn: (now = new Date()) => `${formatDate(now, 'short')} ${formatTime(now, '24h')}` },
  { id: 'iso', label: 'ISO (2026-09-27T15:35:00)', fn: (now = new Date()) => formatIsoLocal(now) },
  { id: 'locale', label: 'Locale string', fn: (now = new Date(), locales) => now.toLocaleString(locales) },
];
