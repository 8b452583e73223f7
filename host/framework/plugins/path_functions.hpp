#pragma once
// Lexical path operations on "/"-separated paths, as the path plug-in offers
// them to pages. Nothing here touches the file system.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folira::framework::paths {

/** Drops "." parts and empty parts, folds ".." into its parent; "" becomes "."; a trailing "/" stays. */
std::string normalize(std::string_view path);
/** The parts joined with "/" and normalized; no parts give ".". */
std::string join(const std::vector<std::string>& parts);
/** The parts applied in turn to `cwd` (an absolute part starts afresh), normalized, without a trailing "/". */
std::string resolve(const std::vector<std::string>& parts, std::string_view cwd);
/** The path without its last part ("." when nothing is left); nothing for a root or an empty path. */
std::optional<std::string> dirname(std::string_view path);
/** The last part, without `ext` when it ends with it; nothing for a root, "" or "..". */
std::optional<std::string> basename(std::string_view path, std::string_view ext = {});
/** The last part's extension without its dot; nothing when it has none (".bashrc" has none). */
std::optional<std::string> extname(std::string_view path);
bool is_absolute(std::string_view path);

}  // namespace folira::framework::paths
