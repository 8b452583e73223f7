#pragma once
// A nesting check that runs before any JSON is built: the parser and the
// value's copies and comparisons recurse once per level, so untrusted depth
// must be refused first.

#include <cstddef>
#include <string_view>

namespace folira::framework {

/** Deep enough for any argument or stored record the app has; far from any stack limit. */
inline constexpr std::size_t max_json_nesting = 128;

/** True when no array or object in `text` opens deeper than `limit` levels. Text that is not JSON passes. */
bool json_nesting_within(std::string_view text, std::size_t limit = max_json_nesting);

}  // namespace folira::framework
