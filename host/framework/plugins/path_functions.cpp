/*
 * Works on paths purely as text, by cutting them into parts and putting the parts together again.
 * join and resolve first build one long path and leave the cleaning to normalize. dirname and
 * basename take the part list directly, without folding "..", and extname builds on basename.
 */
#include "path_functions.hpp"

namespace folira::framework::paths {
namespace {

/** The parts that name something: no empty parts, no ".". */
std::vector<std::string_view> parts_of(std::string_view path) {
  // The parts are views into path, so the caller's text must outlive them.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // With <=, "a/" gets a last round at its end that yields an empty part, which is dropped; start
  // then passes the size and the loop ends.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

std::string joined(bool absolute, const std::vector<std::string_view>& parts) {
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '/';
    out += parts[i];
  }
  return out;
}

}  // namespace

bool is_absolute(std::string_view path) { return path.starts_with('/'); }

std::string normalize(std::string_view path) {
  const bool absolute = is_absolute(path);
  std::vector<std::string_view> kept;
  for (auto part : parts_of(path)) {
    // "a/../../b" becomes "../b": the first ".." removes a, the second has nothing to remove and
    // is kept. In "/../b" it is dropped, since nothing lies above the root.
    if (part != "..") {
      kept.push_back(part);
    } else if (!kept.empty() && kept.back() != "..") {
      kept.pop_back();
    } else if (!absolute) {
      kept.push_back(part);
    }
  }
  std::string out = joined(absolute, kept);
  if (out.empty()) out = ".";
  if (path.ends_with('/') && !out.ends_with('/')) out += '/';
  return out;
}

std::string join(const std::vector<std::string>& parts) {
  std::string whole;
  for (const auto& part : parts) {
    // Without this, {"a", ""} would become "a/", and normalize would keep that slash.
    if (part.empty()) continue;
    if (!whole.empty()) whole += '/';
    whole += part;
  }
  return normalize(whole);
}

std::string resolve(const std::vector<std::string>& parts, std::string_view cwd) {
  std::string whole(cwd);
  for (const auto& part : parts) {
    if (part.empty()) continue;
    // With cwd "/c", the parts "x", "/y", "z" give "/c/x", then "/y", then "/y/z".
    whole = is_absolute(part) ? part : whole + "/" + part;
  }
  std::string out = normalize(whole);
  // The size check keeps the root "/" from becoming empty.
  if (out.size() > 1 && out.ends_with('/')) out.pop_back();
  return out;
}

std::optional<std::string> dirname(std::string_view path) {
  auto parts = parts_of(path);
  if (parts.empty()) return std::nullopt;
  parts.pop_back();
  std::string out = joined(is_absolute(path), parts);
  return out.empty() ? "." : out;
}

std::optional<std::string> basename(std::string_view path, std::string_view ext) {
  const auto parts = parts_of(path);
  if (parts.empty() || parts.back() == "..") return std::nullopt;
  std::string_view name = parts.back();
  // The name must be longer than ext, so ".txt" without ".txt" stays whole while "a.txt" becomes
  // "a".
  if (!ext.empty() && name.size() > ext.size() && name.ends_with(ext)) name.remove_suffix(ext.size());
  return std::string(name);
}

std::optional<std::string> extname(std::string_view path) {
  const auto name = basename(path);
  if (!name) return std::nullopt;
  const auto dot = name->rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  // "a.tar.gz" gives "gz", and "a." gives an empty extension, not an absent one.
  return name->substr(dot + 1);
}

}  // namespace folira::framework::paths
