/*
 * Turns a count of seconds into a calendar date and time with integer arithmetic alone, without
 * the C library's time zone or locale state. The clock overload reduces its reading to whole
 * seconds and hands it on.
 */
#include "utc_timestamp.hpp"

#include <cstdio>

namespace folira::commands {

std::string format_utc_timestamp(std::uint64_t seconds) {
  const std::uint64_t days = seconds / 86400;
  const std::uint64_t second_of_day = seconds % 86400;
  const std::uint64_t hour = second_of_day / 3600;
  const std::uint64_t minute = (second_of_day / 60) % 60;
  const std::uint64_t second = second_of_day % 60;

  // Civil date from a day count, in 400-year eras that start on 0000-03-01.
  const std::uint64_t z = days + 719468;
  // Day 0 gives z = 719468, era 4, doe 135080, yoe 369 and doy 306; then mp is 10, day 1, month 1
  // and year 369 + 1600 + 1 = 1970.
  const std::uint64_t era = z / 146097;
  const std::uint64_t doe = z - era * 146097;
  // Takes out the leap days passed so far before dividing by 365, which keeps yoe within 0 to 399.
  const std::uint64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::uint64_t mp = (5 * doy + 2) / 153;
  const std::uint64_t day = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March, which puts the leap day at the end of the year; 10 and 11 are
  // January and February of the next calendar year.
  const std::uint64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::uint64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);

  char text[64];
  std::snprintf(text, sizeof text, "%04llu-%02llu-%02lluT%02llu:%02llu:%02lluZ", static_cast<unsigned long long>(year),
                static_cast<unsigned long long>(month), static_cast<unsigned long long>(day),
                static_cast<unsigned long long>(hour), static_cast<unsigned long long>(minute),
                static_cast<unsigned long long>(second));
  return text;
}

std::string utc_timestamp(std::chrono::system_clock::time_point now) {
  const auto since_epoch = now.time_since_epoch();
  // A negative count cast to unsigned would wrap to an enormous date.
  if (since_epoch.count() < 0) return format_utc_timestamp(0);
  return format_utc_timestamp(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count()));
}

}  // namespace folira::commands
