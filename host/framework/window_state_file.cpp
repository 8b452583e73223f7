/*
 * Converts window records between JSON text and a map keyed by label. Reading checks nesting, then
 * syntax, then each record through the typed readers, and returns the map only once every record
 * has passed. Writing builds an order-keeping JSON object and prints it.
 */
#include "window_state_file.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "json_nesting.hpp"

namespace folira::framework {
namespace {

using ordered_json = nlohmann::ordered_json;

template <class Int>
bool read_integer(const ordered_json& record, const char* key, Int& out) {
  auto it = record.find(key);
  if (it == record.end() || !it->is_number_integer()) return false;
  // The parser stores non-negative numbers as unsigned and negative ones as signed, so each kind
  // is range-checked in its own 64-bit type before narrowing. For a 32-bit signed target,
  // 2147483648 is refused here; for an unsigned one, -1 fails the lower bound below.
  if (it->is_number_unsigned()) {
    auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(value);
    return true;
  }
  auto value = it->get<std::int64_t>();
  if (value < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
      value > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
    return false;
  out = static_cast<Int>(value);
  return true;
}

bool read_bool(const ordered_json& record, const char* key, bool& out) {
  auto it = record.find(key);
  if (it == record.end() || !it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

}  // namespace

WindowStates parse_window_states(std::string_view text) {
  if (!json_nesting_within(text)) return {};
  // With exceptions off, malformed text yields a discarded value instead of a throw.
  auto root = ordered_json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return {};
  WindowStates states;
  for (const auto& [label, record] : root.items()) {
    WindowState state;
    // One missing, mistyped or out-of-range member drops the records already read too; 800.0 fails
    // as a width because it is a float. Extra members are ignored.
    if (!record.is_object() || !read_integer(record, "width", state.width) ||
        !read_integer(record, "height", state.height) || !read_integer(record, "x", state.x) ||
        !read_integer(record, "y", state.y) || !read_integer(record, "prev_x", state.prev_x) ||
        !read_integer(record, "prev_y", state.prev_y) || !read_bool(record, "maximized", state.maximized) ||
        !read_bool(record, "visible", state.visible) || !read_bool(record, "decorated", state.decorated) ||
        !read_bool(record, "fullscreen", state.fullscreen))
      return {};
    states[label] = state;
  }
  return states;
}

std::string serialize_window_states(const WindowStates& states) {
  ordered_json root = ordered_json::object();
  for (const auto& [label, state] : states) {
    root[label] = ordered_json{{"width", state.width},         {"height", state.height},
                               {"x", state.x},                 {"y", state.y},
                               {"prev_x", state.prev_x},       {"prev_y", state.prev_y},
                               {"maximized", state.maximized}, {"visible", state.visible},
                               {"decorated", state.decorated}, {"fullscreen", state.fullscreen}};
  }
  // Throws if a label is not valid UTF-8.
  return root.dump(2);
}

}  // namespace folira::framework
