/*
 * Pins the time stamp text to fixed second counts and clock readings, so the calendar arithmetic
 * is checked without depending on the current time. One last check reads the real clock and looks
 * at the shape alone.
 */
#include "commands/utc_timestamp.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace folira::commands {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::system_clock;

// Neighbouring seconds on both sides of a boundary show the carry: 4107542399 is the last second
// of February 2100 and 4107542400 the first of March.
TEST(UtcTimestamp, KnownDates) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {86399, "1970-01-01T23:59:59Z"},
      {951782400, "2000-02-29T00:00:00Z"},    // leap day of a year divisible by 400
      {1709164800, "2024-02-29T00:00:00Z"},
      {1772357405, "2026-03-01T09:30:05Z"},
      {4107542399, "2100-02-28T23:59:59Z"},   // 2100 is no leap year
      {4107542400, "2100-03-01T00:00:00Z"},
      {253402300799, "9999-12-31T23:59:59Z"},
      {253402300800, "10000-01-01T00:00:00Z"},  // the year grows past four digits
  };
  for (const auto& [secs, text] : cases) EXPECT_EQ(format_utc_timestamp(secs), text) << secs;
}

TEST(UtcTimestamp, ClockReadingDropsFractionAndClampsBefore1970) {
  // 1999 ms gives second 1, not 2, since the fraction is cut and not rounded.
  const std::pair<system_clock::time_point, const char*> cases[] = {
      {system_clock::time_point(milliseconds(1999)), "1970-01-01T00:00:01Z"},
      {system_clock::time_point(milliseconds(-1)), "1970-01-01T00:00:00Z"},
      {system_clock::time_point(seconds(-86400 * 365)), "1970-01-01T00:00:00Z"},
      {system_clock::time_point(seconds(1772357405) + milliseconds(999)), "2026-03-01T09:30:05Z"},
  };
  for (const auto& [when, text] : cases) EXPECT_EQ(utc_timestamp(when), text);
  // Covers the default argument; the pattern accepts the years 2000 to 2099.
  EXPECT_TRUE(std::regex_match(utc_timestamp(), std::regex(R"(20\d\d-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
}

}  // namespace
}  // namespace folira::commands
