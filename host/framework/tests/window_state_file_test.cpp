/*
 * Checks the text form of saved window records in both directions. Writing must match an exact
 * layout, and reading gives back either the records or an empty map, so a damaged file acts like
 * one with no records.
 */
#include "framework/window_state_file.hpp"

#include <gtest/gtest.h>

namespace folira::framework {
namespace {

TEST(WindowStateFile, WritesTheTenMembersInOrderWithTwoSpaces) {
  // The values are positional: width, height, x, y, prev_x, prev_y, then maximized, visible,
  // decorated and fullscreen.
  WindowStates states{{"main", {1280, 800, -5, 20, 10, 30, true, true, true, false}}};
  EXPECT_EQ(serialize_window_states(states),
            "{\n  \"main\": {\n    \"width\": 1280,\n    \"height\": 800,\n    \"x\": -5,\n    \"y\": 20,\n"
            "    \"prev_x\": 10,\n    \"prev_y\": 30,\n    \"maximized\": true,\n    \"visible\": true,\n"
            "    \"decorated\": true,\n    \"fullscreen\": false\n  }\n}");
  // Reading back what was written must give equal records, including the negative x.
  EXPECT_EQ(parse_window_states(serialize_window_states(states)), states);
}

TEST(WindowStateFile, AnythingMalformedReadsAsNoRecords) {
  const char* valid_main =
      R"("main": {"width": 1, "height": 2, "x": 3, "y": 4, "prev_x": 5, "prev_y": 6, "maximized": false, "visible": true, "decorated": true, "fullscreen": false})";
  // Shows that the record is valid by itself, so the trailing text below is the sole reason its
  // case fails.
  EXPECT_EQ(parse_window_states(std::string("{") + valid_main + "}").size(), 1u);
  // A negative width is refused although a negative x is fine, and 3000000000 is above 2147483647,
  // the largest signed 32-bit value.
  for (std::string text : {
           std::string(""),
           std::string("not json"),
           std::string("[]"),
           std::string("{\"main\": 5}"),
           std::string("{\"main\": {\"width\": 1}}"),
           std::string("{") + valid_main + "} trailing",
           std::string("{\"main\": {\"width\": -1, \"height\": 2, \"x\": 3, \"y\": 4, \"prev_x\": 5, \"prev_y\": 6, "
                       "\"maximized\": false, \"visible\": true, \"decorated\": true, \"fullscreen\": false}}"),
           std::string("{\"main\": {\"width\": 1, \"height\": 2, \"x\": 3000000000, \"y\": 4, \"prev_x\": 5, "
                       "\"prev_y\": 6, \"maximized\": false, \"visible\": true, \"decorated\": true, "
                       "\"fullscreen\": false}}"),
       }) {
    EXPECT_TRUE(parse_window_states(text).empty()) << text;
  }
}

}  // namespace
}  // namespace folira::framework
