#pragma once
// Handing a file or an address to the desktop's default program.

#include <string>

#include "result.hpp"

namespace folira::commands {

/** The desktop's open-with-default-program operation. */
inline constexpr const char* kDesktopOpener = "xdg-open";

/** Opens the file with its default program and waits until that program ends. */
Result<Unit> print_file(const std::string& path);
/** Opens an http(s) or mailto address with its default program, without waiting. */
Result<Unit> open_url(const std::string& url);

/** As above with another program in place of kDesktopOpener. */
Result<Unit> print_file_with(const std::string& path, const std::string& opener);
Result<Unit> open_url_with(const std::string& url, const std::string& opener);

}  // namespace folira::commands
