#pragma once
// Whole-file reading and replacing. Failures carry the system error text only;
// the callers put their own "could not ..." in front.

#include <optional>
#include <string>
#include <string_view>

#include "result.hpp"

namespace folira::commands {

Result<Bytes> read_whole_file(const std::string& path);

/** The file as text; bytes that are not UTF-8 fail with "stream did not contain valid UTF-8". */
Result<std::string> read_whole_text_file(const std::string& path);

/**
 * Makes `path` hold exactly `contents`. A regular file (or a missing one) is
 * replaced by writing a synced temporary file beside it and renaming it over the
 * target, so a failed or interrupted write leaves the old content whole.
 */
Result<Unit> replace_file_contents(const std::string& path, std::string_view contents);

/**
 * The folder part of `path`: "" for a bare name, std::nullopt for a root or "".
 * Trailing separators do not count as a component ("a/b/" has the parent "a").
 */
std::optional<std::string> parent_dir_of(const std::string& path);

/** Creates `dir` with every missing folder above it unless its metadata can be read. */
Result<Unit> ensure_dir_exists(const std::string& dir);

}  // namespace folira::commands
