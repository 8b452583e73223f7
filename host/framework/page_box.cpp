/*
 * Reads a JSON report into a PageBox, judging each margin on its own so that one bad value does
 * not discard the others. Text that does not parse, or is not an object, gives an empty box.
 */
#include "page_box.hpp"

#include <nlohmann/json.hpp>

namespace folira::framework {
namespace {

using nlohmann::json;

/** Ten metres: no printing system takes a sheet or margin beyond it. */
constexpr double longest_mm = 10000;

std::optional<double> length_at(const json& object, const char* key, double lowest) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (!(value >= lowest && value <= longest_mm)) return std::nullopt;
  return value;
}

}  // namespace

PageBox page_box_from_json(std::string_view text) {
  PageBox box;
  const json report = json::parse(text, nullptr, false);
  if (!report.is_object()) return box;
  if (const auto paper = report.find("paper"); paper != report.end() && paper->is_object()) {
    // A sheet side must be at least 1 mm, whereas the margins below may be 0.
    const auto width = length_at(*paper, "width", 1);
    const auto height = length_at(*paper, "height", 1);
    const auto landscape = paper->find("landscape");
    // The paper is taken whole or not at all: 210 by 297 with a boolean landscape passes, 297 by
    // 210 does not.
    if (width && height && *width <= *height && landscape != paper->end() && landscape->is_boolean()) {
      box.paper = PaperBox{*width, *height, landscape->get<bool>()};
    }
  }
  box.top_mm = length_at(report, "top", 0);
  box.right_mm = length_at(report, "right", 0);
  box.bottom_mm = length_at(report, "bottom", 0);
  box.left_mm = length_at(report, "left", 0);
  return box;
}

}  // namespace folira::framework
