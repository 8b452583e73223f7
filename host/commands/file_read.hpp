#pragma once
// Whole-file reading. Failures carry the system error text only; the callers put
// their own "could not ..." in front.

#include <string>

#include "result.hpp"

namespace folira::commands {

Result<Bytes> read_whole_file(const std::string& path);

/** The file as text; bytes that are not UTF-8 fail with "stream did not contain valid UTF-8". */
Result<std::string> read_whole_text_file(const std::string& path);

}  // namespace folira::commands
