#pragma once
// The sheet and margins a page asks for in its @page rules, as its print
// script reports them (JSON, lengths in millimetres).

#include <optional>
#include <string_view>

namespace folira::framework {

struct PaperBox {
  /** The sheet upright: width at most height. */
  double width_mm = 0;
  double height_mm = 0;
  bool landscape = false;
};

struct PageBox {
  std::optional<PaperBox> paper;
  std::optional<double> top_mm, right_mm, bottom_mm, left_mm;
};

/** What the report says; a part that is missing or malformed is left out, so the printing system's own stays. */
PageBox page_box_from_json(std::string_view text);

}  // namespace folira::framework
