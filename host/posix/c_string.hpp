#pragma once
// The system takes a file name or a program's argument as a C string, up to
// its first NUL: a text holding one would reach another name than the one checked.

#include <string_view>

namespace folira::posix {

/** Whether the system would cut the text short at a NUL inside it. */
inline bool holds_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

}  // namespace folira::posix
