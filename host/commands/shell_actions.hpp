#pragma once
// Handing a file or an address to the desktop's default program.

#include <string>

#include "result.hpp"

namespace folira::commands {

Result<Unit> print_file(const std::string& path);
Result<Unit> open_url(const std::string& url);

}  // namespace folira::commands
