import { afterEach, describe, expect, it } from 'vitest';
import { FORMATS } from './dateTimeFormats';

// Some ICU versions put a narrow no-break space before AM/PM.
const texts = (now: Date) => FORMATS.map((format) => format.fn(now, 'en-US').replace(/\u202f/g, ' '));

describe('FORMATS', () => {
  it('offers the seven formats in display order', () => {
    expect(FORMATS.map((format) => [format.id, format.label])).toEqual([
      ['short-date', 'Short date (2026-09-27)'],
      ['long-date', 'Long date (Sunday, September 27, 2026)'],
      ['time', 'Time (15:35)'],
      ['time-12', 'Time 12h (3:35 PM)'],
      ['datetime', 'Date + Time'],
      ['iso', 'ISO (2026-09-27T15:35:00)'],
      ['locale', 'Locale string'],
    ]);
  });

  it.each<[string, Date, string[]]>([
    ['afternoon', new Date(2026, 8, 27, 15, 35, 12), ['2026-09-27', 'Sunday, September 27, 2026', '15:35', '3:35 PM', '2026-09-27 15:35', '2026-09-27T15:35:12', '9/27/2026, 3:35:12 PM']],
    ['after midnight, single-digit month and day', new Date(2026, 2, 5, 0, 5, 9), ['2026-03-05', 'Thursday, March 5, 2026', '00:05', '12:05 AM', '2026-03-05 00:05', '2026-03-05T00:05:09', '3/5/2026, 12:05:09 AM']],
    ['noon', new Date(2026, 0, 2, 12, 0, 0), ['2026-01-02', 'Friday, January 2, 2026', '12:00', '12:00 PM', '2026-01-02 12:00', '2026-01-02T12:00:00', '1/2/2026, 12:00:00 PM']],
    ['last minute before noon', new Date(2026, 10, 9, 11, 59, 0), ['2026-11-09', 'Monday, November 9, 2026', '11:59', '11:59 AM', '2026-11-09 11:59', '2026-11-09T11:59:00', '11/9/2026, 11:59:00 AM']],
    ['last second of the year', new Date(2026, 11, 31, 23, 59, 59), ['2026-12-31', 'Thursday, December 31, 2026', '23:59', '11:59 PM', '2026-12-31 23:59', '2026-12-31T23:59:59', '12/31/2026, 11:59:59 PM']],
    ['one in the morning of a four-digit early year', new Date(987, 6, 4, 1, 2, 3), ['0987-07-04', 'Wednesday, July 4, 987', '01:02', '1:02 AM', '0987-07-04 01:02', '0987-07-04T01:02:03', '7/4/987, 1:02:03 AM']],
  ])('%s', (_when, now, expected) => {
    expect(texts(now)).toEqual(expected);
  });

  describe('outside UTC', () => {
    const zone = process.env.TZ;
    afterEach(() => {
      if (zone === undefined) delete process.env.TZ;
      else process.env.TZ = zone;
    });

    it('writes the ISO text in local time, as a text without a zone mark is read', () => {
      process.env.TZ = 'Etc/GMT-2';
      const now = new Date(2026, 8, 27, 15, 35, 12);
      expect(now.toISOString()).toBe('2026-09-27T13:35:12.000Z');
      expect(FORMATS.find((format) => format.id === 'iso')!.fn(now)).toBe('2026-09-27T15:35:12');
    });
  });

  it('uses the current time when given no moment', () => {
    const before = Date.now();
    const shown = Date.parse(FORMATS.find((format) => format.id === 'iso')!.fn());
    expect(shown).toBeGreaterThanOrEqual(Math.floor(before / 1000) * 1000);
    expect(shown).toBeLessThanOrEqual(Date.now());
  });
});
