#pragma once
// Trimming by the Unicode White_Space property, as the interface's keys and
// addresses are trimmed.

#include <string_view>

namespace folira::commands {

bool is_unicode_whitespace(char32_t c);

/** `text` without white space at either end; bytes that are not UTF-8 count as text. */
std::string_view trim_unicode_whitespace(std::string_view text);

}  // namespace folira::commands
