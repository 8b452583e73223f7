#pragma once
// Where the automation build's print-to-file may write: checked before the
// printing system sees the path.

#include <optional>
#include <string>

namespace folira::framework {

/** Why the path cannot receive a printed file, or nothing when it can. */
std::optional<std::string> print_target_refusal(const std::string& path);

}  // namespace folira::framework
