#pragma once
// The window geometry kept between runs, one record per window label.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace folira::framework {

struct WindowState {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t prev_x = 0;
  std::int32_t prev_y = 0;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;
  bool operator==(const WindowState&) const = default;
};

using WindowStates = std::map<std::string, WindowState>;

/** Anything that is not exactly the stored form reads as no records at all. */
WindowStates parse_window_states(std::string_view text);
/** Pretty-printed with two-space indentation, members in their fixed order. */
std::string serialize_window_states(const WindowStates& states);

}  // namespace folira::framework
