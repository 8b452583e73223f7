#pragma once
// Replacing a file's whole content so that a failed or interrupted write never
// destroys what the file held before.

#include <string>
#include <string_view>

#include "result.hpp"

namespace folira::commands {

/**
 * Makes `path` hold exactly `contents`. A regular file (or a missing one) is
 * replaced by writing a synced temporary file beside it and renaming it over the
 * target, so a failed or interrupted write leaves the old content whole and two
 * writes at once leave one of them whole. Links are followed and stay links; the
 * replaced file's permission bits are kept. A folder, pipe, device or socket is
 * refused as reads refuse it (EISDIR, ENOTSUP), without waiting on it. Failures
 * carry the system error text only.
 */
Result<Unit> replace_file_contents(const std::string& path, std::string_view contents);

}  // namespace folira::commands
