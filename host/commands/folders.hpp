#pragma once
// Folder steps before a file is written: which folder holds it, and making sure it exists.

#include <optional>
#include <string>

#include "result.hpp"

namespace folira::commands {

/**
 * The folder part of `path`: "" for a bare name, std::nullopt for a root or "".
 * Trailing separators do not count as a component ("a/b/" has the parent "a").
 */
std::optional<std::string> parent_dir_of(const std::string& path);

/** Creates `dir` with every missing folder above it unless its metadata can be read. */
Result<Unit> ensure_dir_exists(const std::string& dir);

}  // namespace folira::commands
