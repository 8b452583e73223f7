#pragma once
// UTC time stamps of the form YYYY-MM-DDTHH:MM:SSZ.

#include <chrono>
#include <cstdint>
#include <string>

namespace folira::commands {

/** The time stamp of whole seconds since 1970-01-01T00:00:00Z (proleptic Gregorian calendar). */
std::string format_utc_timestamp(std::uint64_t seconds_since_epoch);

/** The time stamp of `now`, fraction dropped; a time before 1970 counts as 1970-01-01T00:00:00Z. */
std::string utc_timestamp(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace folira::commands
