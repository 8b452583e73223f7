#pragma once
// A JSON reader for the app-data files that is as strict as their stores need:
// nlohmann's own reader with a nesting limit and a record of repeated member names,
// which it would otherwise merge silently.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace folira::commands {

/** Arrays and objects nested this deep or deeper make a document unreadable. */
inline constexpr std::size_t kMaxJsonNesting = 128;

/** Where a value sits: the member names and array indices leading to it from the root. */
using JsonLocation = std::vector<std::string>;

struct StrictJson {
  /** The document; of a repeated member the last value is kept. */
  nlohmann::json value;
  /** The location of every member whose name stood twice in its object. */
  std::set<JsonLocation> repeated_members;

  bool is_repeated(const JsonLocation& member) const { return repeated_members.count(member) != 0; }
};

/**
 * One JSON value, with nothing but JSON white space around it. Answers nothing for
 * text that is not JSON, has trailing text, or nests too deep.
 */
std::optional<StrictJson> parse_strict_json(std::string_view text);

}  // namespace folira::commands
